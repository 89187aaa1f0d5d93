// Bug reports: what a window kept of a level plays back headless to the same moment.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/App.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/render/RenderBackend.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/BugReport.h"
#include "game/startup/HeadlessRunner.h"
#include "game/startup/InputScript.h"
#include "game/state/GameManager.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

// Sets up an app in the test's own process, much as a window would have it, with a BugReporter
// attached. GameManager is a single shared object, so whatever SetUp hands to it has to be taken
// back in TearDown.
struct BugReportTest : ::testing::Test {
  testutil::TempDir dir{"bug-report"};
  std::unique_ptr<engine::App> app;
  std::unique_ptr<BugReporter> reporter;

  void SetUp() override {
    engine::AppOptions options;
    options.prefsDir = dir / "prefs";
    options.seed = 7;
    app = std::make_unique<engine::App>(options);
    engine::InstallRender(app->scenes());
    engine::InstallPhysics(app->scenes());
    GameManager::Instance().SetPrefs(&app->settings());
    GameConfig config;
    config.assetsDir = std::string(GAME_SOURCE_DIR) + "/assets";
    config.mapsDir = config.assetsDir + "/maps";
    RegisterGameScenes(app->scenes(), config);
    reporter = std::make_unique<BugReporter>(*app, dir / "reports");
    // The reporter listens in two places: this hook tells it that a level is about to start, and
    // the input observer feeds it what happens after that. Both are in place before any test loads
    // a scene, so the first level start is not missed.
    GameManager::Instance().levelStarting = [this] { reporter->LevelStarting(); };
    app->SetInputObserver([this] { reporter->Observe(); });
    // GameManager outlives the fixture, so the level is set again here rather than relying on what
    // an earlier test left.
    GameManager::Instance().CurrentLevel = 1;
  }
  // The hook captures this fixture and the prefs pointer leads into the app. Both must be cleared,
  // or the shared GameManager would keep pointing at objects that are gone.
  void TearDown() override {
    GameManager::Instance().levelStarting = nullptr;
    app.reset();
    GameManager::Instance().SetPrefs(nullptr);
  }

  // Runs a script on the fixture's app and returns the summary. The app is not rebuilt between
  // calls, so a second call goes on from where the first one stopped.
  nlohmann::json Play(const std::string& text) {
    InputScript script;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(text, "script", script, error)) << error;
    HeadlessRunner runner(*app, script, 600);
    runner.Run();
    return nlohmann::json::parse(runner.SummaryJson());
  }
};

TEST_F(BugReportTest, AReportPlaysBackToTheSameMoment) {
  app->scenes().LoadSceneNow("GameScene");
  // Frames as a window has them (not all alike), a coin or two, then the level starts
  // again, as after a death: the report begins there, with the coins and the random
  // stream as they stood.
  Play("step 5 120\npress Right\nstep 4 7\nstep 6 50\ntap Space 0.4\nstep 5 30\nrelease Right");
  // Changes the coins between the two level starts. The replay can match the original only if the
  // report took the prefs as they were at the second start.
  app->settings().SetInt("COINS", 42);
  // Loading the scene again is the level start at which the report has to begin; the input played
  // before it must not appear in the replay.
  app->scenes().LoadSceneNow("GameScene");
  nlohmann::json original = Play(
      "step 6 100\npress Right\nstep 5 13\nstep 4 3\npress Space\nstep 5 20\nrelease Space\nstep 6 40\npress Z\n"
      "step 5 60\nrelease Right\nstep 5");

  std::string error;
  const std::string path = reporter->Write(error);
  ASSERT_FALSE(path.empty()) << error;
  EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(dir / "reports"));

  // The replay is a separate process with a prefs folder of its own and no --level flag, so the
  // level, the coins and the random stream can come only from the report.
  testutil::RunResult replay =
      testutil::RunGame("--prefs-dir " + dir / "replay-prefs" + " --input " + path);
  ASSERT_EQ(replay.exitCode, 0) << replay.out;
  nlohmann::json j = nlohmann::json::parse(replay.out);
  EXPECT_EQ(j["level"], 1);
  for (const char* field : {"score", "coins", "time"}) EXPECT_EQ(j[field], original[field]) << field;
  for (const char* field : {"x", "y", "vx", "vy", "size"}) EXPECT_EQ(j["player"][field], original["player"][field]) << field;
  // Guards the comparisons above: two summaries that both held zeros would also be equal.
  EXPECT_NE(original["player"]["x"].get<double>(), 0.0);
}

TEST_F(BugReportTest, TheHeaderNamesTheLevelsStart) {
  app->settings().SetInt("COINS", 17);
  // A # starts a comment in a script, so this text shows that a stored string passes through the
  // report without being cut off.
  app->settings().SetString("NOTE", "a # in a text");
  app->scenes().LoadSceneNow("GameScene");
  Play("press Right\nstep 5 3");
  const std::string bundle = reporter->Bundle();
  InputScript script;
  std::string error;
  ASSERT_TRUE(InputScript::Parse(bundle, "bundle", script, error)) << error;
  EXPECT_EQ(script.header.level, 1);
  EXPECT_FALSE(script.header.version.empty());
  EXPECT_TRUE(script.header.hasRandom);
  // The header may hold other prefs in any order, so the loop gathers matches over all of them.
  // The text flag keeps a number apart from a string of the same digits: COINS must come back as a
  // number.
  bool coins = false, note = false;
  for (const auto& p : script.header.prefs) {
    coins |= p.key == "COINS" && p.value == "17" && !p.text;
    note |= p.key == "NOTE" && p.value == "a # in a text" && p.text;
  }
  EXPECT_TRUE(coins) << bundle;
  EXPECT_TRUE(note) << bundle;
}

TEST(InputScriptHeaderTest, HeaderLinesComeFirst) {
  InputScript script;
  std::string error;
  EXPECT_FALSE(InputScript::Parse("wait 1\nlevel 2\n", "s", script, error));
  EXPECT_NE(error.find("s:2: \"level\" belongs in the header"), std::string::npos) << error;
  // Each line has one fault, such as a level below 1, three random numbers where four belong, a
  // value that is not a number, or a step of zero frames.
  for (const char* bad : {"level 0", "seed -1", "size 10", "random 1 2 3", "pref COINS=ten", "pref =3", "step -1",
                          "step 5 0"}) {
    InputScript s;
    EXPECT_FALSE(InputScript::Parse(bad, "s", s, error)) << bad;
  }
  InputScript ok;
  ASSERT_TRUE(InputScript::Parse("version 1.0\nlevel 3\nseed 9\nsize 800x600\nrandom 1 2 3 4\npref A=5\n"
                                 "pref-text B=x y # z\nstep 6 10\n",
                                 "s", ok, error))
      << error;
  EXPECT_EQ(ok.header.level, 3);
  EXPECT_EQ(ok.header.seed, 9u);
  EXPECT_EQ(ok.header.width, 800);
  ASSERT_EQ(ok.header.prefs.size(), 2u);
  // The value runs to the end of the line, with its spaces and its #, where another line would
  // lose everything from the # on.
  EXPECT_EQ(ok.header.prefs[1].value, "x y # z");
  // Seven of the eight lines are header lines and leave no command; only the step does, with 6
  // ticks for each of 10 frames.
  ASSERT_EQ(ok.commands.size(), 1u);
  EXPECT_EQ(ok.commands[0].ticks, 6);
  EXPECT_EQ(ok.commands[0].count, 10);
}

}  // namespace
