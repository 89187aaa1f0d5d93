// Headless runs that start at the start-up scene, pointed at a local server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;
using testutil::RunGame;
using testutil::RunResult;

// GoogleTest builds a new fixture for each test, so each one gets its own local server and folder,
// and files written by one are not seen by the next.
struct StartSceneRun : ::testing::Test {
  testutil::LocalHttpServer server;
  testutil::TempDir dir{"start-run"};

  // Waits for the menu for at most 5 seconds; every run made through Run uses this script.
  StartSceneRun() { dir.Write("to-menu.txt", "until scene MenuScene 5\n"); }

  /// A run from the start-up scene to the menu with these extra flags.
  json Run(const std::string& flags, std::string* raw = nullptr) {
    // The space inside the quotes after the file name is needed: it separates the path from the
    // extra flags that are appended.
    RunResult r = RunGame("--scene StartScene --input " + dir / "to-menu.txt " + flags);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    if (raw) *raw = r.out;
    // With exceptions turned off, bad output gives a discarded value, so the check below can show
    // the text instead of the test ending in a parse error.
    json j = json::parse(r.out, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << r.out;
    return j;
  }
};

TEST_F(StartSceneRun, TheSummaryShowsTheCopiedAdvertSettings) {
  // The advert address comes from a settings file and the start-up address from --set, so both
  // ways of giving a setting are used in one run.
  dir.Write("deploy.json", json({{"adsServer", server.Url("/ads")}}).dump());
  const std::string flags = "--settings " + dir / "deploy.json" + " --set startupServer=" + server.Url("/go") +
                            " --pref MAX_UNLOCKED_LVL=3";
  std::string out;
  json j = Run(flags, &out);
  EXPECT_EQ(j["scene"], "MenuScene");
  EXPECT_EQ(j["frames"], 62) << "handed over after one second (and the run's closing frame)";
  const json& s = j["settings"];
  EXPECT_EQ(s["Server"], "ads.example.org");
  EXPECT_EQ(s["AdmobKey"], "***");
  EXPECT_EQ(s["AdmobRewardUnitIdAndroid"], "***");
  EXPECT_EQ(s["AdmobOrder"], 1);
  EXPECT_EQ(s["ApplovinOrder"], 3);
  EXPECT_EQ(s["ShowAdsEach"], 2);
  EXPECT_EQ(s["CountLevelComplete"], true);
  EXPECT_EQ(s["ReduceAgainEach"], 6);
  EXPECT_EQ(s["EnableVungleRewardedVideo_id2"], true);
  EXPECT_EQ(s["EnableVungleANdKestrelRewardedVideo_id6"], false);
  EXPECT_EQ(s["ForceInterstApplovinAndVungleBoth_id3"], true);
  EXPECT_EQ(s["ForceInterstKestrelAndVungleBoth_id4"], false);
  EXPECT_EQ(s["ShowAllLevels"], true) << "the menu's level list, up by now, always shows every level";
  EXPECT_EQ(j["prefs"]["UseServer"], "ads.example.org");
  EXPECT_EQ(j["prefs"]["InstallAlreadyReported"], "Yes");
  EXPECT_EQ(j["prefs"]["com.hillsidegames.platformer"], "1") << "the go-ahead key";
  // Searches the raw output rather than single fields, so an identifier would be found wherever it
  // turned up in the summary.
  EXPECT_EQ(out.find("ca-app-pub"), std::string::npos) << "no identifier in the summary";

  EXPECT_EQ(RunGame("--scene StartScene --input " + dir / "to-menu.txt " + flags).out, out)
      << "the same answers give the same run";
}

TEST_F(StartSceneRun, ASlowServerGivesTheSameRunAndATimedOutOneCountsAsDown) {
  // Both summaries are parsed and dumped again. The JSON library keeps object keys sorted, so
  // equal text means equal content.
  const std::string fast = Run("--set adsServer=" + server.Url("/ads")).dump();
  EXPECT_EQ(Run("--set adsServer=" + server.Url("/slow")).dump(), fast) << "the run waits for the answer";

  // The timeout of 300 ms is shorter than the slow answer takes. UseServer is stored beforehand
  // because only a key that was there can show that the failure deletes it.
  json late = Run("--set adsServer=" + server.Url("/slow") + " --set serverTimeoutMs=300 --pref UseServer=old");
  EXPECT_EQ(late["scene"], "MenuScene");
  // The run that copied the server's answer had 2 here; 1 is what stands without it.
  EXPECT_EQ(late["settings"]["ShowAdsEach"], 1) << "nothing copied";
  EXPECT_EQ(late["settings"]["ShowAllLevels"], true);
  EXPECT_FALSE(late["prefs"].contains("UseServer")) << "a failed request deletes it";
}

TEST_F(StartSceneRun, WithNoServerReachableTheMenuStillFollows) {
  testutil::RefusingPort refusing;
  const std::string down = refusing.Url();
  // The first pass points both servers at a port that refuses connections; the second gives no
  // server flags and runs on the settings as they are.
  for (const std::string& flags : {"--set startupServer=" + down + " --set adsServer=" + down, std::string()}) {
    json j = Run(flags);
    EXPECT_EQ(j["scene"], "MenuScene") << flags;
    // The same 62 frames as with a server that answers: a failed request costs no game time.
    EXPECT_EQ(j["frames"], 62) << flags;
    EXPECT_EQ(j["settings"]["ShowAllLevels"], true) << flags;
    // Reading a missing key of a non-const object creates it as null, so this holds whether Server
    // is reported as null or left out.
    EXPECT_EQ(j["settings"]["Server"], nullptr) << flags;
    EXPECT_EQ(j["settings"]["EnableVungleANdKestrelRewardedVideo_id6"], true) << flags;
  }
}

TEST_F(StartSceneRun, TheRunnerReachesEveryScene) {
  dir.Write("play.txt", "click PlayButton\nuntil scene GameScene 2\n");
  RunResult r = RunGame("--scene MenuScene --input " + dir / "play.txt");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  json j = json::parse(r.out);
  EXPECT_EQ(j["scene"], "GameScene");
  // The click must lead to the level almost at once; the 2 seconds allowed in the script would be
  // about 120 frames.
  EXPECT_LE(j["frames"], 3);
  EXPECT_EQ(json::parse(RunGame("--level 1 --max-seconds 0.5").out)["scene"], "GameScene") << "the default";
}

TEST_F(StartSceneRun, AScriptPicksALevelOnTheMenuAndSeesTheAddressesOpened) {
  // Level_77 is pressed first and time is left for it to act. Had it started a level, the run
  // would not end on level 1 as checked below.
  dir.Write("pick.txt", "click RateButton\nclick Level_77\nwait 0.1\nclick NextWorld\nwait 0.5\nclick Level_1\n"
                        "until scene GameScene 2\n");
  // Level 77 is stored as unlocked but has no map: the press does nothing.
  RunResult r = RunGame("--scene MenuScene --pref UNLOCKED_LEVELS77=1 --input " + dir / "pick.txt");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  json j = json::parse(r.out);
  EXPECT_EQ(j["scene"], "GameScene");
  EXPECT_EQ(j["level"], 1);
  // An ASSERT, because the next line reads element 0. Exactly one address also means that no other
  // press in the script opened a page.
  ASSERT_EQ(j["openedUrls"].size(), 1u);
  EXPECT_EQ(j["openedUrls"][0], "https://play.google.com/store/apps/details?id=com.hillsidegames.platformer");
  EXPECT_EQ(j["prefs"]["COOKIES_DISPLAYED"], 1);
}

}  // namespace
