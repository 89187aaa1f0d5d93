// The rewarded video that skips a failed level: the network the remote flags choose, the
// reward (from a watched video, or after 2 s when none is ready), the skip itself, and
// listeners that are neither doubled nor left behind.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "game/state/Tags.h"
#include "game/ui/GameMenusController.h"
#include "tests/game/ads/AdsFixture.h"

namespace adstest {
namespace {

using S = StaticStrings;

struct RewardedVideo : AdsFixture {
  GameMenusController& Menus() { return *GameManager::Instance().gameMenusController.get(); }
  float Scale(const char* tag) {
    engine::GameObject* go = scenes.FindWithTag(tag);
    return go ? go->transform().localScale().x : -1;
  }
  bool Rewarded() { return Scale(Tags::NextLevelButtonForRewarded) == 1 && Scale(Tags::WatchVideoButton) == 0; }
  std::string Status() {
    engine::GameObject* line = scenes.FindWithTag(Tags::AlertTxt);
    return line ? line->GetComponent<engine::Text>()->text() : "<none>";
  }
  /// The network's card, watched to its end and closed.
  void WatchAndClose() {
    ASSERT_TRUE(net->Showing());
    ASSERT_TRUE(net->CloseAdvert());
  }
  /// Lets the Kestrel placement service load its rewarded placement.
  void KestrelLoads(AdsController& ads) {
    ads.KestrelReady("rewardedVideo");
    Frame();
  }
};

TEST_F(RewardedVideo, NoVideoAnywhereRewardsAfterTwoSecondsOfGameTime) {
  net->SetConfig({.fillPercent = 0, .fillDelayMs = 0});
  LoadLevel();
  Menus().GameOverShow();
  Menus().SHowRewardedVideoClicked();
  EXPECT_FALSE(net->Showing());
  Run(1.9);
  EXPECT_FALSE(Rewarded()) << "1.9 s";
  // Game time: a pause holds it.
  ctx.time.timeScale = 0;
  Run(1);
  EXPECT_FALSE(Rewarded()) << "held while time stands";
  ctx.time.timeScale = 1;
  Run(0.15);
  EXPECT_TRUE(Rewarded());
  EXPECT_TRUE(net->records().empty()) << "no advert was shown";
}

TEST_F(RewardedVideo, TheOfferFollowsTheFlagsAndInAModeAnyReadyVideo) {
  struct Case {
    const char* name;
    bool* flag;  // the one flag the remote settings set
    bool shown;  // with an AdMob video loaded
  };
  for (const Case& c : {Case{"AdMob", &S::EnableGoogleRewardedVideo_id1, true},
                        Case{"Vungle, not integrated", &S::EnableVungleRewardedVideo_id2, false},
                        Case{"Kestrel, whose placement is not ready", &S::EnableKestrelRewardedVideo_id3, false},
                        // A mode chooses at the press, which takes whichever video is ready.
                        Case{"mode 4", &S::EnableVungleANdAdmobRewardedVideo_id4, true},
                        Case{"mode 6", &S::EnableVungleANdKestrelRewardedVideo_id6, true}}) {
    for (bool* f : {&S::EnableGoogleRewardedVideo_id1, &S::EnableVungleRewardedVideo_id2,
                    &S::EnableKestrelRewardedVideo_id3, &S::EnableVungleANdAdmobRewardedVideo_id4,
                    &S::EnableVungleANdApplovinRewardedVideo_id5, &S::EnableVungleANdKestrelRewardedVideo_id6})
      *f = false;
    *c.flag = true;
    net->SetConfig({.fillPercent = 100, .fillDelayMs = 0, .failPercent = 0, .countdownSeconds = 0});
    LoadLevel();
    // Kestrel's placements are asked for the first time by the panel: none is ready yet.
    net->SetConfig({.fillPercent = 0, .fillDelayMs = 0});
    S::EnableSkipLevelNextTime = true;
    Menus().GameOverShow();
    EXPECT_EQ(Scale(Tags::WatchVideoButton), c.shown ? 1 : 0) << c.name;
  }
}

TEST_F(RewardedVideo, ModeSixShowsAnyReadyVideoThenKestrel) {
  AdsController& ads = LoadLevel();
  KestrelLoads(ads);
  S::EnableSkipLevelNextTime = true;
  Menus().GameOverShow();
  // Press 1: the mode turns to Vungle, which has no video: whichever is ready, AdMob first.
  Menus().SHowRewardedVideoClicked();
  EXPECT_TRUE(S::EnableVungleRewardedVideo_id2);
  WatchAndClose();
  EXPECT_TRUE(Rewarded());
  // Press 2: Kestrel.
  Menus().SHowRewardedVideoClicked();
  EXPECT_TRUE(S::EnableKestrelRewardedVideo_id3);
  WatchAndClose();
  ASSERT_EQ(net->records().size(), 2u);
  EXPECT_EQ(net->records()[0].network, "Admob");
  EXPECT_EQ(net->records()[1].network, "Kestrel");
  for (const auto& r : net->records()) {
    EXPECT_EQ(r.kind, engine::AdKind::Rewarded);
    EXPECT_EQ(r.location, "GameOver");
    EXPECT_EQ(r.result, engine::AdResult::Rewarded);
  }
}

TEST_F(RewardedVideo, ModeFourFallsBackToKestrelWhenAdmobHasNone) {
  // Every second load of each kind fills: AdMob's first video fails, Kestrel's second fills.
  net->SetConfig({.fillPercent = 50, .fillDelayMs = 0, .failPercent = 0, .countdownSeconds = 0});
  S::EnableVungleANdKestrelRewardedVideo_id6 = false;
  S::EnableVungleANdAdmobRewardedVideo_id4 = true;
  AdsController& ads = LoadLevel();
  EXPECT_EQ(Status(), " \n video Failed");
  KestrelLoads(ads);
  KestrelLoads(ads);
  Menus().GameOverShow();
  Menus().SHowRewardedVideoClicked();
  EXPECT_TRUE(S::EnableGoogleRewardedVideo_id1) << "the mode set AdMob for this press";
  WatchAndClose();
  ASSERT_EQ(net->records().size(), 1u);
  EXPECT_EQ(net->records()[0].network, "Kestrel");
  EXPECT_TRUE(Rewarded());
}

TEST_F(RewardedVideo, AWatchedAdmobVideoRewardsAndItsCloseClearsTheStatus) {
  S::EnableVungleANdKestrelRewardedVideo_id6 = false;
  S::EnableGoogleRewardedVideo_id1 = true;
  LoadLevel();
  EXPECT_EQ(Status(), " \n request new video.. \n video Loaded.");
  S::EnableSkipLevelNextTime = true;
  Menus().GameOverShow();
  EXPECT_EQ(Scale(Tags::WatchVideoButton), 1) << "AdMob has a video: the offer shows";
  Menus().SHowRewardedVideoClicked();
  ASSERT_TRUE(net->Showing());
  EXPECT_EQ(Status(), "Try showing Video.. \n video is loaded\n video completed : amount=1")
      << "the countdown of 0 s has ended: the video is watched";
  EXPECT_TRUE(Rewarded());
  ASSERT_TRUE(net->CloseAdvert());
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(scenes.Find("Canvas_3/ShowAlert")->transform().localScale().x, 0);
  // Showing does not ask for the next video; a show that finds none does.
  Frame();
  EXPECT_FALSE(net->RewardedVideo("Admob").IsLoaded());
  GameManager::Instance().adsController->gameObject().GetComponent<AdmobRewardVideo>()->ShowRewardBasedVideo();
  EXPECT_EQ(Status(), " \n request new video..");
}

TEST_F(RewardedVideo, AFailedKestrelVideoGrantsNothing) {
  net->SetConfig({.fillPercent = 100, .fillDelayMs = 0, .failPercent = 100, .countdownSeconds = 0});
  S::EnableVungleANdKestrelRewardedVideo_id6 = false;
  S::EnableKestrelRewardedVideo_id3 = true;
  AdsController& ads = LoadLevel();
  KestrelLoads(ads);
  Menus().SHowRewardedVideoClicked();
  EXPECT_FALSE(Rewarded());
  ASSERT_EQ(net->records().size(), 1u);
  EXPECT_EQ(net->records()[0].result, engine::AdResult::Failed);
}

TEST_F(RewardedVideo, TheSkipStartsTheHighestUnlockedLevelWithoutTheCheckpoint) {
  struct Case {
    int level, maxUnlocked, levelsCount, starts;
  };
  for (const Case& c : {Case{3, 3, 80, 4}, Case{3, 12, 80, 12}, Case{80, 80, 80, 80}}) {
    LoadLevel();
    GameManager& gm = GameManager::Instance();
    gm.CurrentLevel = c.level;
    gm.checkpointReached = true;  // the failed level's checkpoint
    S::LevelsCount = c.levelsCount;
    S::EnableSkipLevelNextTime = true;
    prefs.SetInt(S::PrefsMaxUnlockedLvl, c.maxUnlocked);
    Menus().AfterRewardedVideoHandller();
    EXPECT_EQ(prefs.GetInt(S::PrefsMaxUnlockedLvl), c.starts) << "level " << c.level;
    EXPECT_EQ(gm.CurrentLevel, c.starts) << "level " << c.level;
    EXPECT_FALSE(gm.checkpointReached) << "level " << c.level << " would start at the old checkpoint";
    EXPECT_FALSE(S::EnableSkipLevelNextTime);
    EXPECT_TRUE(scenes.loadPending());
    Frame();
    EXPECT_EQ(scenes.active().name(), "GameScene");
  }
}

TEST_F(RewardedVideo, ListenersAreNotDoubledByTenLevelLoadsAndGoWithTheirComponent) {
  S::EnableVungleANdKestrelRewardedVideo_id6 = false;
  S::EnableGoogleRewardedVideo_id1 = true;
  AdsController& ads = LoadLevel();
  for (int i = 0; i < 10; ++i) LoadLevel();
  engine::RewardedVideoAd& video = net->RewardedVideo("Admob");
  EXPECT_EQ(video.listenerCount(), 1u);
  // Every press that finds no video asks again: still one listener.
  auto* admob = ads.gameObject().GetComponent<AdmobRewardVideo>();
  net->SetConfig({.fillPercent = 0, .fillDelayMs = 0});
  admob->RequestRewardBasedVideo();
  Frame();
  ASSERT_FALSE(admob->IsLoaded());
  for (int i = 0; i < 3; ++i) admob->ShowRewardBasedVideo();
  EXPECT_EQ(video.listenerCount(), 1u);
  net->SetConfig({.fillPercent = 100, .fillDelayMs = 0, .failPercent = 0, .countdownSeconds = 0});
  admob->RequestRewardBasedVideo();
  Frame();
  Menus().GameOverShow();
  Menus().SHowRewardedVideoClicked();
  EXPECT_EQ(Status(), "Try showing Video.. \n video is loaded\n video completed : amount=1") << "the reward heard once";
  net->CloseAdvert();
  int overlays = 0;
  for (auto& o : scenes.persistent().objects())
    if (o && !o->isDestroyPending() && o->name() == "Canvas_3") ++overlays;
  EXPECT_EQ(overlays, 1) << "one status overlay for the run";
  scenes.DestroyImmediate(&ads.gameObject());
  EXPECT_EQ(video.listenerCount(), 0u) << "gone with its component";
}

}  // namespace
}  // namespace adstest
