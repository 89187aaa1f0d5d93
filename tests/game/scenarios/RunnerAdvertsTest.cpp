// Adverts in the headless runner: none fill unless the run asks; asked, the schedule's
// interstitial covers the second game over until `click AdClose`, and the rewarded video
// on the game-over panel skips to the next level. The summary lists them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using testutil::RunGame;
const std::string kSource = GAME_SOURCE_DIR;

/// Dies on the hazards map, restarts, dies again (the second request shows an advert).
std::string TwoGameOvers() {
  return "until panel 20\nwait 1\nclick TimeoutRestartButton\nuntil scene GameScene 3\nwait 0.5\nuntil panel 20\n";
}

nlohmann::json RunScript(testutil::TempDir& dir, const std::string& script, const std::string& flags) {
  const std::string input = dir / "input.txt";
  std::ofstream(input) << script;
  testutil::RunResult r =
      RunGame("--map " + kSource + "/tests/game/maps/hazards.tmx --input " + input + " " + flags);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  return nlohmann::json::parse(r.out);
}

TEST(RunnerAdverts, AHeadlessRunFillsNoAdvertUnlessItAsks) {
  testutil::TempDir dir;
  nlohmann::json j = RunScript(dir, TwoGameOvers() + "wait 1\n", "");
  EXPECT_EQ(j["panel"], "gameover");
  EXPECT_EQ(j["timeScale"], 1.0) << "nothing covers the game";
  ASSERT_EQ(j["adverts"].size(), 1u) << j["adverts"].dump();
  EXPECT_EQ(j["adverts"][0], nlohmann::json({{"kind", "interstitial"}, {"network", "Applovin"},
                                             {"location", "GameOver"}, {"result", "failed"}}))
      << "the second game over's turn found no advert; Admob handed it on";
  EXPECT_EQ(j["opened"], j["openedUrls"]);
}

TEST(RunnerAdverts, TheInterstitialCoversTheSecondGameOverAndTheRewardedVideoSkipsTheLevel) {
  testutil::TempDir dir;
  const std::string fill = "--set adsFillPercent=100 --set adsFillDelayMs=500";
  nlohmann::json covered = RunScript(dir, TwoGameOvers() + "wait 2\n", fill);
  EXPECT_EQ(covered["timeScale"], 0.0) << "paused under the advert";
  EXPECT_TRUE(covered["adverts"].empty()) << "listed once it is over";

  nlohmann::json j = RunScript(dir,
                         TwoGameOvers() +
                             "wait 5.5\nclick AdClose\nwait 0.5\n"
                             "click WatchVideoButton\nwait 5.5\nclick AdClose\nwait 0.2\n"
                             "click NextLevelButtonForRewarded\nuntil scene GameScene 3\nwait 1\n",
                         fill);
  ASSERT_EQ(j["adverts"].size(), 2u) << j["adverts"].dump();
  EXPECT_EQ(j["adverts"][0], nlohmann::json({{"kind", "interstitial"}, {"network", "Admob"},
                                             {"location", "GameOver"}, {"result", "closed"}}));
  EXPECT_EQ(j["adverts"][1], nlohmann::json({{"kind", "rewarded"}, {"network", "Admob"},
                                             {"location", "GameOver"}, {"result", "rewarded"}}));
  EXPECT_EQ(j["level"], 2) << "the skip starts the next level";
  EXPECT_EQ(j["prefs"]["MAX_UNLOCKED_LVL"], 2);
  EXPECT_EQ(j["panel"], "none");
  EXPECT_EQ(j["timeScale"], 1.0);
  EXPECT_FALSE(j["checkpoint"].get<bool>());
}

TEST(RunnerAdverts, TheKeyboardAloneClosesTheAdvertsAndSkipsTheLevel) {
  // Keys in use all along: the focus goes to the card's Close as soon as it shows, back to
  // the game-over panel when the card goes, and to "Next level" after the reward.
  testutil::TempDir dir;
  const std::string fill = "--set adsFillPercent=100 --set adsFillDelayMs=200 --set adsCountdownSeconds=1";
  const std::string keys =
      "until panel 20\nwait 1\ntap Return 0.05\nwait 0.1\ntap Return 0.05\nuntil scene GameScene 3\n"
      "wait 0.5\ntap Z 0.05\nuntil panel 20\nwait 2\n";
  struct Step {
    const char* what;
    std::string script;
    const char* focus;
  };
  const std::string closed = keys + "tap Return 0.05\nwait 0.3\n";
  const std::string rewarded = closed + "tap Down 0.05\nwait 0.1\ntap Return 0.05\nwait 2\n";
  const std::string back = rewarded + "tap Return 0.05\nwait 0.3\n";
  for (const Step& s : {Step{"the interstitial's Close", keys, "AdClose"},
                        Step{"back on the panel", closed, "TimeoutRestartButton"},
                        Step{"the rewarded video's Close", rewarded, "AdClose"},
                        Step{"the reward's next level", back, "NextLevelButtonForRewarded"}}) {
    SCOPED_TRACE(s.what);
    nlohmann::json j = RunScript(dir, s.script, fill);
    EXPECT_EQ(j["focus"], s.focus);
    EXPECT_EQ(j["panel"], "gameover");
  }
  nlohmann::json j = RunScript(dir, back + "tap Return 0.05\nuntil scene GameScene 3\nwait 1\n", fill);
  ASSERT_EQ(j["adverts"].size(), 2u) << j["adverts"].dump();
  EXPECT_EQ(j["adverts"][1]["result"], "rewarded");
  EXPECT_EQ(j["level"], 2) << "the skip starts the next level";
}

}  // namespace
