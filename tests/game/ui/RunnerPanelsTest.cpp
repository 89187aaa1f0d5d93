// The headless runner's view of the level interface: the "panel" it reports, scripted
// button clicks, and "until panel".
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "engine/app/App.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/render/RenderBackend.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/HeadlessRunner.h"
#include "game/startup/InputScript.h"
#include "game/state/GameManager.h"
#include "game/ui/GameMenusController.h"

namespace {

/// The game's app, headless, on the fixture map, with its settings in a folder of its own.
struct RunnerFixture : ::testing::Test {
  std::filesystem::path prefsDir =
      std::filesystem::temp_directory_path() / ("runner-panels-" + std::to_string(::getpid()));
  std::unique_ptr<engine::App> app;

  void SetUp() override {
    engine::AppOptions options;
    options.prefsDir = prefsDir.string();
    app = std::make_unique<engine::App>(options);
    engine::InstallRender(app->scenes());
    engine::InstallPhysics(app->scenes());
    GameManager::Instance().SetPrefs(&app->settings());
    GameConfig config;
    config.assetsDir = std::string(GAME_SOURCE_DIR) + "/assets";
    config.mapsDir = std::string(GAME_SOURCE_DIR) + "/tests/game/maps";
    config.mapOverride = config.mapsDir + "/vocabulary.tmx";
    RegisterGameScenes(app->scenes(), config);
    GameManager::Instance().CurrentLevel = 1;
    app->scenes().LoadSceneNow("GameScene");
  }
  void TearDown() override {
    app.reset();
    GameManager::Instance().SetPrefs(nullptr);
    std::filesystem::remove_all(prefsDir);
  }

  nlohmann::json Run(const std::string& text, double maxSeconds = 10) {
    InputScript script;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(text, "script", script, error)) << error;
    runner = std::make_unique<HeadlessRunner>(*app, script, maxSeconds);
    runner->Run();
    return Summary();
  }
  nlohmann::json Summary() const { return nlohmann::json::parse(runner->SummaryJson()); }
  std::unique_ptr<HeadlessRunner> runner;
};

struct ScriptCase {
  const char* name;
  const char* script;
  const char* panel;
};

// Test discovery appends the printed parameter to each test's name: print the case's
// name, not its bytes (which hold addresses that differ from build to build).
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class RunnerScripts : public RunnerFixture, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(RunnerScripts, ReportThePanelOnScreen) {
  EXPECT_EQ(Run(GetParam().script)["panel"], GetParam().panel) << GetParam().script;
}

INSTANTIATE_TEST_SUITE_P(
    Panels, RunnerScripts,
    ::testing::Values(ScriptCase{"GetReadyAtTheStart", "wait 0.1", "getready"},
                      ScriptCase{"NoneOncePlayBegins", "wait 1", "none"},
                      ScriptCase{"PauseButton", "wait 1\nclick PauseButton", "pause"},
                      ScriptCase{"ResumeButton", "wait 1\nclick PauseButton\nclick ResumeButton", "none"},
                      ScriptCase{"StoreButton", "wait 1\nclick StoreButton", "store"},
                      ScriptCase{"StoreClosed", "wait 1\nclick StoreButton\nclick StoreCloseButton", "none"},
                      ScriptCase{"EscapePauses", "wait 1\ntap Escape 0.1", "pause"},
                      ScriptCase{"EscapeResumes", "wait 1\ntap Escape 0.1\ntap Escape 0.1", "none"},
                      ScriptCase{"FocusLossPauses", "wait 1\nbackground\nwait 0.1\nforeground", "pause"},
                      // A click on a button that is not on screen does nothing.
                      ScriptCase{"HiddenButtonDoesNothing", "wait 1\nclick ResumeButton", "none"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

TEST_F(RunnerFixture, UntilPanelStopsAtAPanelButNotAtGetReady) {
  // Waits through the get-ready panel, up to the limit.
  nlohmann::json j = Run("until panel 2");
  EXPECT_EQ(j["frames"], 120 + 1);
  EXPECT_EQ(j["panel"], "none");
  // Stops as soon as a panel is up.
  j = Run("wait 1\ntap Escape 0.05\nuntil panel 30");
  EXPECT_LT(j["frames"].get<long>(), 120 + 60 + 10);
  EXPECT_EQ(j["panel"], "pause");
}

TEST_F(RunnerFixture, NamesEveryPanelThatEndsPlay) {
  Run("wait 1");
  GameMenusController& menus = *GameManager::Instance().gameMenusController;
  menus.GameOverShow();
  EXPECT_EQ(Summary()["panel"], "gameover");
  menus.TimeoutShow();
  EXPECT_EQ(Summary()["panel"], "timeout");
  menus.LevelFinishShow(false);
  EXPECT_EQ(Summary()["panel"], "levelcomplete");
}

}  // namespace
