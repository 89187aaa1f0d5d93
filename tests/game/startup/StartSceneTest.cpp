// The start-up scene through the real app and a local server: the hand-over to the
// menu, the start-up check, the remote advert settings and what they store and log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/render/RenderBackend.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/AdsServerSettings.h"
#include "game/startup/LoadGame.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

using namespace engine;
using S = StaticStrings;

namespace {

/// The advert settings live for the process: every test starts from the defaults and
/// leaves them so.
struct AdvertDefaults {
  // Resetting on the way in as well as on the way out means a test does not depend on what ran
  // before it in the same process.
  AdvertDefaults() { Reset(); }
  ~AdvertDefaults() { Reset(); }
  static void Reset() {
    for (bool* f : {&S::EnableGoogleRewardedVideo_id1, &S::EnableVungleRewardedVideo_id2,
                    &S::EnableKestrelRewardedVideo_id3, &S::EnableVungleANdAdmobRewardedVideo_id4,
                    &S::EnableVungleANdApplovinRewardedVideo_id5, &S::ForceReplaceInterstApplovinWithVungle_id1,
                    &S::ForceReplaceInterstApplovinWithKestrel_id2, &S::ForceInterstApplovinAndVungleBoth_id3,
                    &S::CountLevelComplete, &S::Reduce, &S::ShowAllLevels, &S::ServerPresent})
      *f = false;
    // These two are the flags that any unlisted code selects, so an untouched set of defaults
    // reads as rewarded flag 6 and interstitial flag 4.
    S::EnableVungleANdKestrelRewardedVideo_id6 = S::ForceInterstKestrelAndVungleBoth_id4 = true;
    S::Server.clear();
    S::AdmobKey.clear();
    S::AdmobRewardUnitIdAndroid.clear();
    S::AdmobOrder = 0;
    S::ApplovinOrder = 2;
    // Later tests take a ShowAdsEach of 1 as the sign that no answer has been applied, so answers
    // meant to be noticed must carry another number.
    S::ShowAdsEach = 1;
    S::StartReduceAfter = 4;
    S::ReduceFrequency = 1;
    S::ReduceAgainEach = 4;
  }
};

/// Index of the one flag set in each table, or -1 when not exactly one is.
int RewardedFlag() {
  // The order has to follow the id numbers in the names, because the position plus one is what
  // gets returned.
  const bool flags[] = {S::EnableGoogleRewardedVideo_id1,           S::EnableVungleRewardedVideo_id2,
                        S::EnableKestrelRewardedVideo_id3,          S::EnableVungleANdAdmobRewardedVideo_id4,
                        S::EnableVungleANdApplovinRewardedVideo_id5, S::EnableVungleANdKestrelRewardedVideo_id6};
  int found = -1;
  // The first set flag stores its number and a further one turns it into -2, which then sticks.
  // With flags 2 and 5 set, found goes from -1 to 2 to -2.
  for (int i = 0; i < 6; ++i)
    if (flags[i]) found = found == -1 ? i + 1 : -2;
  // No flag and several flags end up as the same -1, so a test comparing with one number fails on
  // both.
  return found < 0 ? -1 : found;
}
// Counts as RewardedFlag does, over the four interstitial flags: only the last one set gives 4,
// two set give -1.
int InterstitialFlag() {
  const bool flags[] = {S::ForceReplaceInterstApplovinWithVungle_id1, S::ForceReplaceInterstApplovinWithKestrel_id2,
                        S::ForceInterstApplovinAndVungleBoth_id3, S::ForceInterstKestrelAndVungleBoth_id4};
  int found = -1;
  for (int i = 0; i < 4; ++i)
    if (flags[i]) found = found == -1 ? i + 1 : -2;
  return found < 0 ? -1 : found;
}

// Takes an answer the whole way from text to the static settings. A failed ASSERT leaves only this
// helper, not the calling test, which then goes on with the settings unchanged.
void Copy(const std::string& answer) {
  AdsServerSettings record;
  std::string error;
  ASSERT_TRUE(record.Parse(answer, &error)) << error;
  record.CopyToSettings();
}

TEST(AdsServerSettingsTest, EachCodeSetsItsOneFlagAndAnyOtherValueTheLast) {
  AdvertDefaults defaults;
  struct Case { const char* rewarded; const char* interstitial; int rewardedFlag; int interstitialFlag; };
  // Whitespace around a code and a leading plus are accepted, so " 3 " is 3 and "+2" is 2. Codes
  // outside the table, such as 9, 0 and -2, select the last flag, and so does a number too large
  // for an int.
  for (const Case& c : {Case{"1", "1", 1, 1}, Case{"2", "2", 2, 2}, Case{"3", "3", 3, 3}, Case{"4", "4", 4, 4},
                        Case{"5", "0", 5, 4}, Case{"6", "-2", 6, 4}, Case{"9", "0", 6, 4}, Case{" 3 ", "+2", 3, 2},
                        // Not integers: counted as any other integer, not an aborted copy.
                        Case{"x", "2.0", 6, 4}, Case{"", "99999999999", 6, 4}}) {
    // With the first flag of each table already on, a copy that only added its own flag would
    // leave two set: code 2 would then read as -1, not 2.
    S::EnableGoogleRewardedVideo_id1 = S::ForceReplaceInterstApplovinWithVungle_id1 = true;  // cleared first
    Copy(std::string(R"({"ShowAdsEach":"3","RewardedVideoCode":")") + c.rewarded + R"(","InterstitialCode":")" +
         c.interstitial + "\"}");
    EXPECT_EQ(RewardedFlag(), c.rewardedFlag) << "RewardedVideoCode \"" << c.rewarded << '"';
    EXPECT_EQ(InterstitialFlag(), c.interstitialFlag) << "InterstitialCode \"" << c.interstitial << '"';
    EXPECT_EQ(S::ShowAdsEach, 3) << "the values before the codes are copied as well";
  }
  Copy(R"({"ShowAdsEach":1,"RewardedVideoCode":2,"InterstitialCode":1})");  // JSON numbers count too
  EXPECT_EQ(RewardedFlag(), 2);
  EXPECT_EQ(InterstitialFlag(), 1);
}

TEST(AdsServerSettingsTest, IntegersAndBooleansAreReadLeniently) {
  struct IntCase { const char* text; std::optional<int> value; };
  // The whole text must be one decimal int, with an optional sign and with whitespace allowed only
  // around it. 2147483647 is the largest that fits, and one more gives no value instead of
  // wrapping round.
  for (const IntCase& c : {IntCase{"12", 12}, IntCase{" -7\t", -7}, IntCase{"+5", 5}, IntCase{"2147483647", 2147483647},
                           IntCase{"2147483648", std::nullopt}, IntCase{"x", std::nullopt}, IntCase{"1.5", std::nullopt},
                           IntCase{"", std::nullopt}, IntCase{"1 2", std::nullopt}, IntCase{"+-1", std::nullopt},
                           IntCase{"0x10", std::nullopt}})
    EXPECT_EQ(AdsServerSettings::ParseInt(c.text), c.value) << '"' << c.text << '"';
  struct BoolCase { const char* text; std::optional<bool> value; };
  // Case and surrounding whitespace do not matter, but only the two words count: "1" is not taken
  // for true.
  for (const BoolCase& c : {BoolCase{"true", true}, BoolCase{"TRUE", true}, BoolCase{" False ", false},
                            BoolCase{"yes", std::nullopt}, BoolCase{"1", std::nullopt}, BoolCase{"", std::nullopt}})
    EXPECT_EQ(AdsServerSettings::ParseBool(c.text), c.value) << '"' << c.text << '"';

  AdvertDefaults defaults;
  // Mixes quoted values, bare JSON values and a null in one answer, to show that each field is
  // converted by itself and a bad one does not stop those after it.
  Copy(R"({"ShowAdsEach":"4","AdmobOrder":"x","ApplovinOrder":7,"CountLevelComplete":true,"Reduce":"TRUE",)"
       R"("StartReduceAfter":" 9 ","ReduceFrequency":"2.5","ReduceAgainEach":null})");
  EXPECT_EQ(S::AdmobOrder, 0) << "\"x\" is not an integer";
  EXPECT_EQ(S::ApplovinOrder, 7);
  EXPECT_EQ(S::ShowAdsEach, 4);
  EXPECT_TRUE(S::CountLevelComplete);
  EXPECT_TRUE(S::Reduce);
  EXPECT_EQ(S::StartReduceAfter, 9);
  // "2.5" is not cut down to 2. It fails as an integer and is stored as 0, replacing the default
  // of 1.
  EXPECT_EQ(S::ReduceFrequency, 0);
  EXPECT_EQ(S::ReduceAgainEach, 0) << "null counts as absent";
}

// Numbers and texts are treated differently: an absent number overwrites the setting with 0, while
// an absent text leaves what was there, so a value from the deployment survives a short answer.
TEST(AdsServerSettingsTest, AMissingKeyClearsItsNumberAndLeavesItsText) {
  AdvertDefaults defaults;
  S::AdmobRewardUnitIdAndroid = "from-the-deployment";
  AdsServerSettings record;
  ASSERT_TRUE(record.Parse(R"({"ShowAdsEach":"2"})", nullptr));
  record.CopyToSettings();
  EXPECT_EQ(S::ShowAdsEach, 2);
  // The default was 2, so the 0 shows that the copy wrote to it.
  EXPECT_EQ(S::ApplovinOrder, 0) << "an absent integer is 0";
  EXPECT_EQ(S::StartReduceAfter, 0);
  EXPECT_FALSE(S::ServerPresent) << "no Server received";
  EXPECT_EQ(S::AdmobRewardUnitIdAndroid, "from-the-deployment");
  EXPECT_EQ(RewardedFlag(), 6) << "no code is any other integer";
  EXPECT_EQ(InterstitialFlag(), 4);
  EXPECT_EQ(record.UseServer(), "");

  // The word none stands for having no server and is turned into an empty text, while a real host
  // name passes through unchanged. The same record is parsed again each time, so a new answer has
  // to replace the Server of the one before.
  for (auto [server, stored] : {std::pair{"none", ""}, std::pair{"ads.example.org", "ads.example.org"}}) {
    ASSERT_TRUE(record.Parse(std::string(R"({"ShowAdsEach":"1","Server":")") + server + "\"}", nullptr));
    EXPECT_EQ(record.UseServer(), stored) << server;
  }
  std::string error;
  // Parse refuses text that is not JSON, and also valid JSON whose top level is not an object.
  EXPECT_FALSE(record.Parse("ShowAdsEach", &error));
  EXPECT_FALSE(record.Parse("[1,2]", &error));
}

TEST(AdsServerSettingsTest, TheLogLineAndTheSummaryMaskEveryIdentifier) {
  AdvertDefaults defaults;
  const std::string answer = testutil::LocalHttpServer::kGoodAdvertRecord;
  const std::string line = AdsServerSettings::LogLine(answer);
  // A search from the back limited to position 0 finds the text only at the very start, which
  // makes this a check of the prefix.
  EXPECT_EQ(line.rfind("cu_get.data=", 0), 0u) << line;
  EXPECT_EQ(line.find("ca-app-pub"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("AdmobKey":"***")"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("ShowAdsEach":"2")"), std::string::npos) << "the rest is shown: " << line;
  const std::string notJson = "ShowAdsEach=1;AdmobKey=ca-app-pub-1";
  // Without keys there is nothing to tell an identifier from the rest, so none of the text is
  // shown, only its length: 14 bytes up to the semicolon, 9 for "AdmobKey=" and 12 for the value
  // make 35.
  EXPECT_EQ(AdsServerSettings::LogLine(notJson), "cu_get.data=(35 bytes that are not a JSON object)");

  Copy(answer);
  // The setting itself holds the full value. Masking applies to what is written out, in the log
  // line and in the summary.
  EXPECT_EQ(S::AdmobKey, "ca-app-pub-0000000000000042~1111111111");
  const std::string summary = AdsServerSettings::SettingsJson().dump();
  EXPECT_EQ(summary.find("ca-app-pub"), std::string::npos) << summary;
  EXPECT_NE(summary.find(R"("AdmobRewardUnitIdAndroid":"***")"), std::string::npos) << summary;
}

/// The game's scenes in a headless app whose deployment settings point at `server`.
struct StartSceneFixture : ::testing::Test {
  // Members are destroyed in reverse order: the app goes before its prefs folder and before the
  // server it talks to, and the advert settings are reset last.
  AdvertDefaults defaults;
  testutil::LocalHttpServer server;
  std::unique_ptr<testutil::TempDir> prefsDir;
  std::unique_ptr<App> app;

  /// A fresh app with an empty settings store.
  void Make(const std::string& startup, const std::string& ads, bool settle = true) {
    // The old app has to be gone before its prefs folder is replaced on the next line. Make may be
    // called many times in one test, once for each case.
    app.reset();
    prefsDir = std::make_unique<testutil::TempDir>("start-scene");
    AppOptions options;
    options.prefsDir = prefsDir->Path().string();
    // When set, the answers are in by the end of the frame that asked for them, so a test can
    // check the result after a single Frame(). When clear, they arrive in their own time.
    options.settleHttp = settle;
    app = std::make_unique<App>(options);
    // The settings are declared first, so that the overrides below have names to apply to.
    StaticStrings::DeclareDeploymentSettings(app->deployment());
    std::string error;
    ASSERT_TRUE(app->deployment().ApplyOverride(std::string(S::kStartupServer) + "=" + startup, &error)) << error;
    ASSERT_TRUE(app->deployment().ApplyOverride(std::string(S::kAdsServer) + "=" + ads, &error)) << error;
    ASSERT_TRUE(app->deployment().ApplyOverride(std::string(S::kServerTimeoutMs) + "=3000", &error)) << error;
    InstallRender(app->scenes());
    InstallPhysics(app->scenes());
    GameConfig config;
    config.assetsDir = std::string(GAME_SOURCE_DIR) + "/assets";
    config.mapsDir = std::string(GAME_SOURCE_DIR) + "/tests/game/maps";
    // A small test map takes the place of the level maps, while the pictures and sounds are still
    // the real assets.
    config.mapOverride = config.mapsDir + "/vocabulary.tmx";
    RegisterGameScenes(app->scenes(), config);
    // The manager is one object for the whole process and keeps a pointer into this app's
    // settings, so each new app has to be handed to it again.
    GameManager::Instance().SetPrefs(&app->settings());
    // Comes last, so that LogHolds searches only what was logged after the set-up.
    Log::ClearRecord();
  }
  ~StartSceneFixture() override {
    // The pointer is taken back before the app that owns the settings is destroyed. The other way
    // round, the manager would be left pointing at freed memory.
    GameManager::Instance().SetPrefs(nullptr);
    app.reset();
  }

  void Start() { app->scenes().LoadSceneNow("StartScene"); }
  /// Frames until the menu is up; the count, or -1 after 5 s.
  int FramesToMenu() {
    // 300 frames at 60 a second are the 5 seconds. The count starts at 1, so it is the number of
    // frames run, including the one that brought up the menu.
    for (int n = 1; n <= 300; ++n) {
      app->Frame();
      if (app->scenes().active().name() == "MenuScene") return n;
    }
    return -1;
  }
  // The fallback text makes a key that was never stored distinct from one stored as an empty text.
  std::string Stored(const std::string& key) { return app->settings().GetString(key, "(absent)"); }
  bool LogHolds(const std::string& text) {
    for (const std::string& l : Log::Record())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(StartSceneFixture, TheMenuFollowsAfterOneSecondWhateverTheServersDo) {
  // Its address turns connections away, which is a different failure from a server that answers
  // badly or hangs up.
  testutil::RefusingPort refusing;
  const std::string down = refusing.Url();
  for (const char* prefix : {"/go", "/nogo", "/ads", "/ads-bad", "/garbage", "/fail", "/close", "/missing"}) {
    Make(server.Url(prefix), server.Url(prefix));
    Start();
    // 60 frames make up the second and the menu is active after the next. The same exact count for
    // each answer shows that the result does not shift the hand-over.
    EXPECT_EQ(FramesToMenu(), 61) << prefix;
  }
  Make(down, down);
  Start();
  EXPECT_EQ(FramesToMenu(), 61) << "no server reachable";
  Make("", "");
  Start();
  EXPECT_EQ(FramesToMenu(), 61) << "no server set";
  // Some answers in the loop above turned this flag off, so finding it on shows that each start
  // sets it again.
  EXPECT_TRUE(S::ShowAllLevels) << "set at the start; no answer changed it";
}

TEST_F(StartSceneFixture, TheStartupCheckStoresTheGoAheadKey) {
  struct Case { const char* prefix; int maxUnlocked; const char* key; bool showAll; };
  // A go-ahead stores the key and leaves the flag on, a refusal turns the flag off and stores no
  // key, and a failed request changes neither.
  for (const Case& c : {Case{"/go", 3, "1", true},  // unchanged from the start
                        Case{"/go", 8, "1", true}, Case{"/nogo", 9, "(absent)", false},
                        Case{"/fail", 3, "(absent)", true}, Case{"/fail", 9, "(absent)", true}}) {
    // The advert server is left empty, so a change of ShowAllLevels can only come from the
    // start-up check.
    Make(server.Url(c.prefix), "");
    // Set after Make, which starts with an empty store, and before Start, so that the scene finds
    // it when it runs.
    app->settings().SetInt(S::PrefsMaxUnlockedLvl, c.maxUnlocked);
    Start();
    app->Frame();
    EXPECT_EQ(Stored(S::GameName), c.key) << c.prefix << " with MAX_UNLOCKED_LVL " << c.maxUnlocked;
    EXPECT_EQ(S::ShowAllLevels, c.showAll) << c.prefix << " with MAX_UNLOCKED_LVL " << c.maxUnlocked;
  }
  EXPECT_EQ(server.LastIdentifier(), S::GameName) << "the request names the package";
  // Two of the cases ask /go, each from a new app, and each has to send its own request.
  EXPECT_GE(server.Hits("/go"), 2);
}

// Follows one good answer to each place it reaches: the static settings, the stored keys, the file
// on disk and the log.
TEST_F(StartSceneFixture, TheAdvertAnswerIsCopiedStoredAndNeverLoggedWhole) {
  Make("", server.Url("/ads"));
  Start();
  app->Frame();  // the answer is in by the end of the first frame
  EXPECT_EQ(S::Server, "ads.example.org");
  EXPECT_EQ(S::AdmobKey, "ca-app-pub-0000000000000042~1111111111");
  // The numbers in this answer differ from the defaults, here 1 against 0, so a field that was not
  // copied would show.
  EXPECT_EQ(S::AdmobOrder, 1);
  EXPECT_EQ(S::ApplovinOrder, 3);
  EXPECT_EQ(S::ShowAdsEach, 2);
  EXPECT_TRUE(S::CountLevelComplete) << "\"True\"";
  EXPECT_FALSE(S::Reduce);
  EXPECT_EQ(S::StartReduceAfter, 5);
  EXPECT_EQ(S::ReduceFrequency, 2);
  EXPECT_EQ(S::ReduceAgainEach, 6);
  EXPECT_EQ(S::AdmobRewardUnitIdAndroid, "ca-app-pub-0000000000000042/2222222222");
  EXPECT_EQ(RewardedFlag(), 2);
  EXPECT_EQ(InterstitialFlag(), 3);
  EXPECT_FALSE(S::ShowAllLevels);
  EXPECT_EQ(Stored("UseServer"), "ads.example.org");
  EXPECT_EQ(Stored("InstallAlreadyReported"), "Yes");
  // Read from the disk while the app is still running, so the value cannot have been written by a
  // save at shutdown.
  EXPECT_NE(prefsDir->Read("progress.json").find("InstallAlreadyReported"), std::string::npos) << "flushed at once";
  EXPECT_EQ(server.LastIdentifier(), S::GameName);
  EXPECT_TRUE(LogHolds("cu_get.data={"));
  EXPECT_FALSE(LogHolds("ca-app-pub")) << "neither the key nor an identifier reaches the log";
  // One frame has already run above, and 1 + 60 gives the same 61 as in the other runs.
  EXPECT_EQ(FramesToMenu(), 60);
}

TEST_F(StartSceneFixture, ABadOrFailedAdvertAnswerChangesNothingButTheLevelFlag) {
  struct Case { const char* prefix; const char* useServer; bool showAll; };
  // The first three requests bring back an answer that cannot be used: the stored server stays,
  // but the level flag goes off. The last three bring back none: the stored server is removed and
  // the flag stays on.
  for (const Case& c : {Case{"/ads-bad", "kept", false}, Case{"/garbage", "kept", false}, Case{"/nogo", "kept", false},
                        Case{"/fail", "(absent)", true}, Case{"/close", "(absent)", true},
                        Case{"/missing", "(absent)", true}}) {
    Make("", server.Url(c.prefix));
    // Seeded so that a key left alone, which reads "kept", can be told from one that was deleted,
    // which reads "(absent)".
    app->settings().SetString("UseServer", "kept");
    Start();
    app->Frame();
    EXPECT_EQ(Stored("UseServer"), c.useServer) << c.prefix;
    EXPECT_EQ(Stored("InstallAlreadyReported"), "(absent)") << c.prefix;
    EXPECT_EQ(S::ShowAllLevels, c.showAll) << c.prefix;
    EXPECT_EQ(S::AdmobKey, "") << c.prefix;
    // Still the default, so nothing was copied from the unusable answers, not even in part.
    EXPECT_EQ(S::ShowAdsEach, 1) << c.prefix;
    EXPECT_EQ(RewardedFlag(), 6) << c.prefix;
    EXPECT_FALSE(LogHolds("ca-app-pub")) << c.prefix;
  }
}

TEST_F(StartSceneFixture, ASlowAnswerDoesNotHoldThePlayerAndIsAppliedInTheMenu) {
  // Answers arrive when they come, as in a windowed run.
  Make(server.Url("/nogo"), server.Url("/slow"), false);
  Start();
  EXPECT_EQ(FramesToMenu(), 61) << "the menu does not wait for the slow server";
  EXPECT_EQ(S::ShowAdsEach, 1) << "not yet answered";
  // Waits until no request is under way, so that the single frame after it is enough to apply the
  // answer.
  ASSERT_TRUE(app->http().WaitIdle(10));
  app->Frame();
  EXPECT_EQ(app->scenes().active().name(), "MenuScene");
  EXPECT_EQ(S::ShowAdsEach, 2) << "the answer is applied after the hand-over";
  EXPECT_EQ(Stored("InstallAlreadyReported"), "Yes");
  // Two seconds, twice the delay of the hand-over, so a timer left running from the start scene
  // would have fired by now.
  for (int i = 0; i < 120; ++i) app->Frame();
  EXPECT_EQ(app->scenes().active().name(), "MenuScene") << "no second hand-over from the ended scene";
}

TEST_F(StartSceneFixture, TheRetryButtonRunsTheCheckAgain) {
  Make(server.Url("/go"), "");
  Start();
  GameObject* retry = app->scenes().Find("TryAgainBtn");
  ASSERT_NE(retry, nullptr);
  // The button is hidden by a scale of zero and not by being switched off, and Find still returns
  // it.
  EXPECT_EQ(retry->transform().localScale().x, 0) << "hidden";
  app->Frame();
  // The count is pinned at one first, so that the 2 further down can only come from the repeated
  // check.
  ASSERT_EQ(server.Hits("/go"), 1);
  auto* load = app->scenes().FindObjectOfType<LoadGame>();
  ASSERT_NE(load, nullptr);
  // The method is called by name on the LoadGame component, without a click on the button. The
  // assertion stops the test if the name is not found there.
  ASSERT_TRUE(load->CallMethod("Call_CheckForZav3avoz"));
  app->Frame();
  EXPECT_EQ(server.Hits("/go"), 2);
  // The repeated check got its go-ahead as well, so the button stays hidden.
  EXPECT_EQ(retry->transform().localScale().x, 0);
}

}  // namespace
