// The headless runner's view of the level interface: the "panel" it reports, scripted
// button clicks, "until panel", and the coin store.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Text.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/render/RenderBackend.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"
#include "game/startup/HeadlessRunner.h"
#include "game/startup/InputScript.h"
#include "game/state/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/state/Tags.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/StoreGUIController.h"

namespace {

/// The game's app, headless, on the fixture map, with its settings in a folder of its own.
struct RunnerFixture : ::testing::Test {
  // The process id keeps test processes that run side by side out of each other's settings. Tests
  // within one process share the path, which is why TearDown deletes the folder.
  std::filesystem::path prefsDir =
      std::filesystem::temp_directory_path() / ("runner-panels-" + std::to_string(::getpid()));
  // Held by pointer so that it can be built in SetUp, once the folder's name is known, and
  // destroyed before the test ends, as the restart test does.
  std::unique_ptr<engine::App> app;

  void SetUp() override {
    engine::AppOptions options;
    options.prefsDir = prefsDir.string();
    app = std::make_unique<engine::App>(options);
    engine::InstallRender(app->scenes());
    engine::InstallPhysics(app->scenes());
    // GameManager is a singleton that outlives this app, so the pointer handed over here has to be
    // taken back in TearDown before the next test builds its own app.
    GameManager::Instance().SetPrefs(&app->settings());
    GameConfig config;
    config.assetsDir = std::string(GAME_SOURCE_DIR) + "/assets";
    config.mapsDir = std::string(GAME_SOURCE_DIR) + "/tests/game/maps";
    config.mapOverride = config.mapsDir + "/vocabulary.tmx";
    RegisterGameScenes(app->scenes(), config);
    // Set for each test, because a level number left in the singleton by an earlier test would
    // carry over.
    GameManager::Instance().CurrentLevel = 1;
    // The level is loaded directly, so scripts begin at its get-ready panel and need not click
    // through menus.
    app->scenes().LoadSceneNow("GameScene");
  }
  void TearDown() override {
    // The app goes before its folder does, so that nothing it may still write while closing lands
    // in a folder already removed.
    app.reset();
    GameManager::Instance().SetPrefs(nullptr);
    std::filesystem::remove_all(prefsDir);
  }

  // Runs a script on the app as it stands and returns the summary. Each call makes a new runner
  // over the same scene, so coins, an open store or a pause carry over, and a test can change the
  // game's state between two calls.
  nlohmann::json Run(const std::string& text, double maxSeconds = 10) {
    InputScript script;
    std::string error;
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns one. A bad script is reported with the parser's message and the run
    // still goes ahead.
    EXPECT_TRUE(InputScript::Parse(text, "script", script, error)) << error;
    runner = std::make_unique<HeadlessRunner>(*app, script, maxSeconds);
    runner->Run();
    return Summary();
  }
  // Describes the game at the moment of the call, not at the end of the last Run, so a test can
  // open a panel by hand and read the result without another frame. It needs an earlier Run, which
  // creates the runner.
  nlohmann::json Summary() const { return nlohmann::json::parse(runner->SummaryJson()); }
  std::unique_ptr<HeadlessRunner> runner;
};

struct ScriptCase {
  // Becomes the end of the test's name, so it must be unique in its table and hold just letters,
  // digits and underscores.
  const char* name;
  const char* script;
  const char* panel;
};

// Test discovery appends the printed parameter to each test's name: print the case's
// name, not its bytes (which hold addresses that differ from build to build).
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class RunnerScripts : public RunnerFixture, public ::testing::WithParamInterface<ScriptCase> {};

// The script is printed on failure, because the case's name alone does not tell which clicks led
// to the wrong panel.
TEST_P(RunnerScripts, ReportThePanelOnScreen) {
  EXPECT_EQ(Run(GetParam().script)["panel"], GetParam().panel) << GetParam().script;
}

// The get-ready panel lasts about half a second: 0.1 s still finds it, while the cases that wait 1
// s begin in open play. In the focus case the game comes back to the foreground and is expected to
// stay paused.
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
  // The 2 s limit is 120 frames at 60 a second, and the count ends one higher. A stop at get-ready
  // would have ended the run within the first half second.
  EXPECT_EQ(j["frames"], 120 + 1);
  EXPECT_EQ(j["panel"], "none");
  // Stops as soon as a panel is up.
  j = Run("wait 1\ntap Escape 0.05\nuntil panel 30");
  // Leaves room for the 120 frames of the run before, 60 for the wait and 10 for the tap and the
  // stop. Sitting out the 30 s limit would take 1800 frames more.
  EXPECT_LT(j["frames"].get<long>(), 120 + 60 + 10);
  EXPECT_EQ(j["panel"], "pause");
}

TEST_F(RunnerFixture, NamesEveryPanelThatEndsPlay) {
  Run("wait 1");
  GameMenusController& menus = *GameManager::Instance().gameMenusController;
  // The three panels are shown in turn and none is closed here, so each summary has to name the
  // latest one.
  menus.GameOverShow();
  EXPECT_EQ(Summary()["panel"], "gameover");
  menus.TimeoutShow();
  EXPECT_EQ(Summary()["panel"], "timeout");
  menus.LevelFinishShow(false);
  EXPECT_EQ(Summary()["panel"], "levelcomplete");
}

// ---------------------------------------------------------------- the coin store

struct Purchase {
  const char* name;
  int coins;      // in hand when the store opens
  int size;       // the player's size then
  const char* item;
  int coinsAfter;
  int sizeAfter;
  // The message expected in the summary, empty where the click should bring up no toast at all.
  const char* toast;
};
void PrintTo(const Purchase& p, std::ostream* os) { *os << p.name; }

class StorePurchases : public RunnerFixture, public ::testing::WithParamInterface<Purchase> {};

// The first run gets past get-ready, then coins and size are set by hand, and a second run on the
// same scene does the shopping.
TEST_P(StorePurchases, SpendTheCoinsOnTheEffectOrChangeNothing) {
  const Purchase& p = GetParam();
  Run("wait 1");
  GameManager& gm = GameManager::Instance();
  // Assigned straight to the field, which leaves the settings without a COINS entry. The last
  // check relies on that to tell a refused purchase from a stored one.
  gm.coins = p.coins;
  // The player starts at size 1, so just the larger sizes need growing.
  if (p.size > 1) gm.playerController->IncreaseLifeTo(p.size);
  nlohmann::json j = Run(std::string("click StoreButton\nwait 0.2\nclick ") + p.item + "\nwait 0.2");
  EXPECT_EQ(j["coins"], p.coinsAfter);
  EXPECT_EQ(j["player"]["size"], p.sizeAfter);
  EXPECT_EQ(j["toast"], p.toast);
  // The store stays open after a purchase as well as after a refusal.
  EXPECT_EQ(j["panel"], "store");
  // The balance is stored at once, whether or not the level is finished.
  if (p.coinsAfter != p.coins) EXPECT_EQ(j["prefs"]["COINS"], p.coinsAfter);
  else EXPECT_FALSE(j["prefs"].contains("COINS"));
}

// The columns are coins, size, item, coins after, size after and toast. With 200 coins the
// strawberry leaves 0 and grows the player from 1 to 2; with 199 both stay as they were, which
// pins the price check to "at least the price". The shield row checks its cost alone, as its
// protection is tested in StoreRun.
INSTANTIATE_TEST_SUITE_P(
    Store, StorePurchases,
    ::testing::Values(
        Purchase{"StrawberryWithExactlyItsPrice", 200, 1, "Strawberry", 0, 2, "Purchase complete!"},
        Purchase{"StrawberryOneCoinShort", 199, 1, "Strawberry", 199, 1, "Not enought coins!"},
        // Growing to 2 would take the shooting away: size 3 stays, the coins still go.
        Purchase{"StrawberryAtSizeThreeKeepsIt", 500, 3, "Strawberry", 300, 3, "Purchase complete!"},
        Purchase{"LollipopMakesTheShootingSize", 300, 1, "Lollipop", 0, 3, "Purchase complete!"},
        Purchase{"LollipopAtSizeThreeStillCosts", 420, 3, "Lollipop", 120, 3, "Purchase complete!"},
        Purchase{"ShieldProtects", 250, 1, "Shield", 0, 1, "Purchase complete!"},
        // The vocabulary map has no hidden block: the coins go all the same.
        Purchase{"RevealWithNothingHidden", 300, 1, "ShowHiddenBlocks", 0, 1, "Purchase complete!"},
        Purchase{"TheVideoCardSellsNothing", 300, 1, "WatchVideoCoins", 300, 1, ""}),
    [](const ::testing::TestParamInfo<Purchase>& info) { return std::string(info.param.name); });

std::string LabelUnder(const engine::Handle<engine::GameObject>& go) {
  auto* t = go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
  return t ? t->text() : "<none>";
}

TEST_F(RunnerFixture, StoreLabelsItsCardsAndCountsTheCoins) {
  Run("wait 1");
  GameManager& gm = GameManager::Instance();
  gm.coins = 320;
  Run("click StoreButton\nwait 0.1");
  const GameMenusController& menus = *gm.gameMenusController;
  const StoreGUIController& store = *menus.StoreGUI->GetComponent<StoreGUIController>();
  // Looks a label up by the child's name within one card, because the cards use the same child
  // names, "Title" and "Price".
  const auto label = [](const engine::Handle<engine::GameObject>& item, const char* child) {
    return item ? LabelUnder(item->FindChild(child)) : "<none>";
  };
  EXPECT_EQ(label(store.Strawberry, "Title"), "Strawberry");
  EXPECT_EQ(label(store.Strawberry, "Price"), "200 coins");
  EXPECT_EQ(label(store.Lollipop, "Price"), "300 coins");
  EXPECT_EQ(label(store.Shield, "Price"), "250 coins");
  EXPECT_EQ(label(store.ShowHiddenBlocks, "Title"), "Show hidden blocks");
  EXPECT_EQ(label(store.ShowHiddenBlocks, "Price"), "300 coins");
  EXPECT_EQ(label(store.WatchVideoCoins, "Title"), "30 Coins");
  EXPECT_EQ(label(store.WatchVideoCoins, "Price"), "Watch Video");
  EXPECT_EQ(LabelUnder(store.Coins), "Coins: 320");
  // A purchase leaving 120: one line in the store, the caption over the number on the HUD.
  Run("click Strawberry\nwait 0.1");
  // 320 less the strawberry's 200. The store was left open by the run before, so the script needs
  // no click on StoreButton.
  EXPECT_EQ(LabelUnder(gm.storeCoinsObject), "Coins: 120");
  EXPECT_EQ(LabelUnder(gm.gameCoinsObject), "Coins:\n120");
  EXPECT_EQ(LabelUnder(menus.CoinsNumber), "120") << "the HUD's number beside it, not the coins before the purchase";
}

TEST_F(RunnerFixture, StoreStopsTimeAndClosingResumesIt) {
  Run("wait 1");
  GameManager::Instance().coins = 1000;
  nlohmann::json j = Run("click StoreButton\nwait 0.5\nclick Shield");
  // Still 0 after buying the shield: a purchase does not set time going again.
  EXPECT_EQ(j["timeScale"], 0);
  const double x = j["player"]["x"];
  // Time stands while the store is open, even with a key held.
  j = Run("press Right\nwait 1\nrelease Right");
  // Compared exactly, since not even one step of movement may slip through while time stands.
  EXPECT_EQ(j["player"]["x"], x);
  j = Run("click StoreCloseButton\npress Right\nwait 1\nrelease Right");
  EXPECT_EQ(j["timeScale"], 1);
  EXPECT_EQ(j["panel"], "none");
  // The same key held for the same second now moves the player, which shows that the stopped time
  // was what held it back before.
  EXPECT_GT(j["player"]["x"].get<double>(), x);
}

// Through the game itself, where the star music's length sets how long a shield lasts.
TEST(StoreRun, AShieldGivesStarProtection) {
  testutil::TempDir prefs("store-shield");
  // Starts the built game as a separate process, with its starting coins given as a stored setting
  // instead of being poked into GameManager.
  testutil::RunResult r = testutil::RunGame(
      "--map " GAME_SOURCE_DIR "/tests/game/maps/vocabulary.tmx --prefs-dir " + prefs.Path().string() +
      " --pref COINS=260 --input " GAME_SOURCE_DIR "/tests/game/scenarios/store_shield.txt");
  // Stops here on failure and prints the output, since parsing the text of a failed run as JSON
  // would hide the real cause.
  ASSERT_EQ(r.exitCode, 0) << r.out;
  nlohmann::json j = nlohmann::json::parse(r.out);
  // 260 less the shield's 250, checked both in hand and in the settings.
  EXPECT_EQ(j["coins"], 10);
  EXPECT_EQ(j["prefs"]["COINS"], 10);
  EXPECT_TRUE(j["player"]["protected"]);
  EXPECT_EQ(j["panel"], "none");
}

TEST_F(RunnerFixture, ToastsStackAndGoAwayByThemselves) {
  Run("wait 1");
  // With no coins both purchases are refused, and each refusal puts up its own toast.
  GameManager::Instance().coins = 0;
  Run("click StoreButton\nclick Strawberry\nwait 0.5\nclick Lollipop\nwait 0.1");
  const auto toasts = [&] {
    int n = 0;
    // An object already marked for destruction can still be in the scene's list, so it is left out
    // of the count, as are empty handles.
    for (auto& o : app->scenes().active().objects())
      if (o && o->name() == "Toast(Clone)" && !o->isDestroyPending()) ++n;
    return n;
  };
  // The first toast is about 0.6 s old by now and must still be there beside the second.
  EXPECT_EQ(toasts(), 2);
  // They go while time stands still; the summary keeps the newest one's words.
  nlohmann::json j = Run("wait 3");
  EXPECT_EQ(toasts(), 0);
  EXPECT_EQ(j["toast"], "Not enought coins!");
  // Time never restarted, so the toasts cannot have been timed by the scaled game clock.
  EXPECT_EQ(j["timeScale"], 0);
}

TEST_F(RunnerFixture, PurchasedCoinsSurviveARestart) {
  Run("wait 1");
  GameManager::Instance().coins = 260;
  Run("click StoreButton\nclick Shield\nwait 0.1");
  // Closing the first app before opening another on the same folder means the value has to come
  // from disk, not from memory.
  app.reset();
  engine::AppOptions options;
  options.prefsDir = prefsDir.string();
  engine::App again(options);
  // 260 less 250. The default of -1 tells a missing entry from a stored balance of 0.
  EXPECT_EQ(again.settings().GetInt("COINS", -1), 10);
}

TEST_F(RunnerFixture, RevealShowsEveryHiddenBlock) {
  Run("wait 1");
  engine::Scene& scene = app->scenes().active();
  std::vector<engine::SpriteRenderer*> pictures;
  std::vector<engine::GameObject*> parts;
  // The fixture map has no hidden blocks, so three are built here; more than one shows that the
  // reveal does not stop at the first.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& block = scene.CreateObject("Block_Bonus_Hidden");
    block.SetTag(Tags::Bonus_Block_Hidden);
    for (const char* name : {"Edges", "NearDetectors"}) {
      engine::GameObject& part = scene.CreateObject(name, &block.transform());
      // Two kinds of hiding have to be undone: these parts are inactive objects, while the picture
      // below is an active object whose renderer is off.
      part.SetActive(false);
      parts.push_back(&part);
    }
    engine::GameObject& picture = scene.CreateObject("Bonus_Block_Object", &block.transform());
    auto& sr = picture.AddComponent<engine::SpriteRenderer>();
    sr.SetEnabled(false);
    pictures.push_back(&sr);
  }
  // Called directly, without the store or a payment, so a failure points at the reveal itself.
  StoreGUIController::RevealHiddenBlocks(scene);
  for (engine::GameObject* part : parts) EXPECT_TRUE(part->activeSelf()) << part->name();
  for (engine::SpriteRenderer* sr : pictures) EXPECT_TRUE(sr->enabled());
}

TEST_F(RunnerFixture, SummaryReportsTheSpeedrunClockOnGameTime) {
  nlohmann::json off = Run("wait 1");
  // Compared as a whole object, so an extra or missing field fails too. With no best time the
  // field is null, not 0.
  EXPECT_EQ(off["speedrun"], nlohmann::json::parse(R"({"on": false, "level": 0.0, "run": 0.0, "best": null})"));

  // Switched on, with a best stored: the paused second does not count.
  app->settings().SetInt("SPEEDRUN_TIMER", 1);
  // Stored in hundredths of a second: 4321 is reported as 43.21 below. The 1 at the end of the key
  // goes with CurrentLevel, which SetUp sets to 1.
  app->settings().SetInt("SPEEDRUN_BEST1", 4321);
  // Loading the level again starts its clock from zero with the setting on and brings the
  // get-ready panel back.
  app->scenes().LoadSceneNow("GameScene");
  // The script lasts 1.5 + 0.1 + 1 + 0.1 + 0.5 = 3.2 s. The pause runs from the first press of
  // Escape to the second, which is 0.1 + 1 = 1.1 s.
  nlohmann::json on = Run("wait 1.5\ntap Escape 0.1\nwait 1\ntap Escape 0.1\nwait 0.5");
  EXPECT_EQ(on["speedrun"]["on"], true);
  double level = on["speedrun"]["level"];
  EXPECT_NEAR(level, 1.6, 0.02);  // 3.2 s, less the 0.5 s get-ready and the 1.1 s paused
  // One level has been played in this run, so the run's total equals the level's time.
  EXPECT_EQ(on["speedrun"]["run"], level);
  EXPECT_EQ(on["speedrun"]["best"], 43.21);
  // The run's total lives in the singleton and SetUp does not clear it, so it would leak into
  // later tests.
  GameManager::Instance().speedrunRunSeconds = 0;
}

}  // namespace
