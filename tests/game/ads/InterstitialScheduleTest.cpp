// The interstitial schedule: every N-th game-over request shows, N growing as adverts
// are shown; the slots take turns; one controller for the whole run.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "tests/game/ads/AdsFixture.h"

namespace adstest {
namespace {

struct InterstitialSchedule : AdsFixture {};

/// The requests (from 1) among the first twenty that showed an advert.
std::vector<int> ShownOfTwenty(InterstitialSchedule& f, AdsController& ads) {
  std::vector<int> shown;
  for (int request = 1; request <= 20; ++request) {
    // GameOverRequest closes the advert before it returns, so net->Showing() would tell nothing
    // afterwards; the growing total is what marks a request that showed one.
    int before = StaticStrings::TotaleAdsShow;
    f.GameOverRequest(ads);
    if (StaticStrings::TotaleAdsShow != before) shown.push_back(request);
  }
  return shown;
}

// With the counter starting at 1 and a gap of 2, requests 2, 4 and 6 show. The third advert raises
// the gap to 3, and the following ones to 4, 5 and 6, so 6 + 3 = 9, 9 + 4 = 13 and 13 + 5 = 18.
// The next would be request 24, which is why ShowAdsEach ends at 6.
TEST_F(InterstitialSchedule, TwentyRequestsWithTheDefaultReductions) {
  AdsController& ads = LoadLevel();
  // Every second request, then after the third advert each gap grows by one.
  EXPECT_EQ(ShownOfTwenty(*this, ads), (std::vector<int>{2, 4, 6, 9, 13, 18}));
  EXPECT_EQ(ads.ShowAdsEach, 6);
  EXPECT_EQ(Slots(), "AALAAL") << "two Admob, one Applovin, and again";
}

TEST_F(InterstitialSchedule, TwentyRequestsWithoutReductions) {
  AdsController& ads = LoadLevel([](AdsController& a) { a.reduceAds = false; });
  EXPECT_EQ(ShownOfTwenty(*this, ads), (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20}));
  EXPECT_EQ(ads.ShowAdsEach, 2);
}

// The first reduction still comes after the third advert and raises the gap from 2 to 3; a
// ReduceAgainEach of 0 stops the later ones, so the gap stays at 3: 9, 12, 15, 18.
TEST_F(InterstitialSchedule, NoReductionAgainBelowOne) {
  AdsController& ads = LoadLevel([](AdsController& a) { a.ReduceAgainEach = 0; });
  EXPECT_EQ(ShownOfTwenty(*this, ads), (std::vector<int>{2, 4, 6, 9, 12, 15, 18}));
}

// An order is the number of turns in a row a slot gets, and in these rows the larger one opens: 1
// and 3 give three Applovin adverts, then one Admob.
TEST_F(InterstitialSchedule, SlotsTakeTurnsByTheirOrders) {
  struct Case {
    int admob, applovin;
    const char* slots;  // eight adverts, one a request
  };
  for (const Case& c : {Case{2, 1, "AALAALAA"}, Case{1, 3, "LLLALLLA"}, Case{2, 0, "AAAAAAAA"},
                        // A slot of order 0 is out of the rotation; no interstitial is asked for
                        // at the start, so the first turn finds none.
                        Case{0, 2, "lLLLLLLL"}, Case{0, 0, ""}}) {
    // A new network starts with no records, so Slots() covers this row alone. The context has to
    // be pointed at it again, as the assignment destroys the previous one.
    net = std::make_unique<engine::SimulatedAdNetwork>(ctx);
    ctx.ads = net.get();
    net->SetConfig({.fillPercent = 100, .fillDelayMs = 0, .failPercent = 0, .countdownSeconds = 0});
    StaticStrings::ShowAdsEachDeathCounter = 1;
    StaticStrings::TotaleAdsShow = 0;
    GameManager::Instance().adsController.reset();
    AdsController& ads = LoadLevel([&](AdsController& a) {
      a.AdmobOrder = c.admob;
      a.AppLovinOrder = c.applovin;
      a.ShowAdsEach = 1;
      a.reduceAds = false;
    });
    for (int i = 0; i < 8; ++i) GameOverRequest(ads);
    EXPECT_EQ(Slots(), c.slots) << "Admob " << c.admob << ", Applovin " << c.applovin;
    if (c.admob == 0 && c.applovin == 0) {
      EXPECT_EQ(ads.currentNetwork(), "") << "no network is chosen";
      EXPECT_EQ(ads.currentInterstitial(), nullptr) << "no interstitial is ever requested";
    }
    // The controller outlives a scene load and holds on to this row's network, so it has to go
    // before the next row replaces that network.
    scenes.DestroyImmediate(&ads.gameObject());
  }
}

TEST_F(InterstitialSchedule, AFailedLoadMovesTheTurnOnAndAsksForAFreshOne) {
  // Loads alternate: the first fails, the second fills.
  net->SetConfig({.fillPercent = 50, .fillDelayMs = 0, .failPercent = 0, .countdownSeconds = 0});
  AdsController& ads = LoadLevel([](AdsController& a) { a.ShowAdsEach = 1; });
  const engine::InterstitialAd* first = ads.currentInterstitial();
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(first->IsLoaded());
  engine::Log::ClearRecord();
  // Called directly and not through GameOverRequest, whose closing frame would let the network
  // answer the fresh load before the checks below.
  ads.loadAd(Enums::AdLocation::GameOver);
  EXPECT_TRUE(engine::Log::Contains("interstitial.IsLoaded()=False"));
  EXPECT_TRUE(engine::Log::Contains("Admob not Available show alternative.."));
  EXPECT_EQ(ads.currentNetwork(), "Applovin") << "the change stays for the rotation";
  EXPECT_NE(ads.currentInterstitial(), first) << "a fresh load is asked for";
  Frame();
  GameOverRequest(ads);
  // The failed turn counts as Applovin's, the network the turn had moved to, hence the lower-case
  // l and not an a.
  EXPECT_EQ(Slots(), "lL") << "the second turn shows the fresh interstitial";
}

TEST_F(InterstitialSchedule, LevelCompleteShowsKestrelOnlyOnTheApplovinTurn) {
  AdsController& ads = LoadLevel([](AdsController& a) {
    a.AdmobOrder = 1;
    a.AppLovinOrder = 1;
  });
  ASSERT_EQ(ads.currentNetwork(), "Admob");
  ads.loadAd(Enums::AdLocation::LevelComplete);
  EXPECT_FALSE(net->Showing()) << "nothing on the Admob turn";
  ads.SwitchToNextNetwork();
  ASSERT_EQ(ads.currentNetwork(), "Applovin");
  // The Kestrel placement is asked for the first time: not ready, AdMob stands in.
  ads.loadAd(Enums::AdLocation::LevelComplete);
  ASSERT_TRUE(net->Showing());
  net->CloseAdvert();
  // Gives the network a frame to fill the Kestrel placement that the call above asked for. The
  // turn must still be Applovin's afterwards: with orders of 1 and 1 a change would bring back
  // Admob, where level complete shows nothing.
  Frame();
  ads.loadAd(Enums::AdLocation::LevelComplete);
  ASSERT_TRUE(net->Showing());
  net->CloseAdvert();
  ASSERT_EQ(net->records().size(), 2u);
  // The advert that stands in is recorded under the name of the turn; Kestrel appears only once
  // its own placement shows.
  EXPECT_EQ(net->records()[0].network, "Applovin");
  EXPECT_EQ(net->records()[1].network, "Kestrel");
  EXPECT_EQ(net->records()[1].location, "LevelComplete");
  EXPECT_EQ(StaticStrings::TotaleAdsShow, 0) << "no counters change";
}

TEST_F(InterstitialSchedule, TheConsoleSaysDontUntilCleared) {
  AdsController& ads = LoadLevel();
  auto console = [&] { return ads.Console->GetComponent<engine::Text>()->text(); };
  EXPECT_EQ(ads.Console->transform().parent()->localScale().x, 0) << "the debug panel is laid out hidden";
  // The counter starts at 1 and the gap is 2, so this request shows nothing and writes the text.
  // The next one shows an advert and leaves the text alone.
  GameOverRequest(ads);
  EXPECT_EQ(console(), "Don't");
  GameOverRequest(ads);  // shown
  EXPECT_EQ(console(), "Don't");
  ads.ClearConsole();
  EXPECT_EQ(console(), "");
}

TEST_F(InterstitialSchedule, OneControllerForTheRunAndTheCopyStopsAtOnce) {
  // The one-second delay makes a repeated request visible: it would leave the video unloaded for
  // far longer than the two frames of a LoadLevel.
  net->SetConfig({.fillPercent = 100, .fillDelayMs = 1000, .failPercent = 0, .countdownSeconds = 0});
  AdsController& first = LoadLevel();
  engine::GameObject* kept = &first.gameObject();
  EXPECT_EQ(&kept->scene(), &scenes.persistent());
  EXPECT_TRUE(scenes.FindWithTag("MainCamera")->GetComponent<AdsController>() == nullptr)
      << "not on the camera: a kept camera would take the next level's";
  Run(1.1);
  const engine::InterstitialAd* interstitial = first.currentInterstitial();
  engine::RewardedVideoAd& video = net->RewardedVideo("Admob");
  ASSERT_TRUE(interstitial->IsLoaded());
  ASSERT_TRUE(video.IsLoaded());
  for (int i = 0; i < 3; ++i) {
    // A handle reads as null once its object is destroyed, where a plain pointer to the copy would
    // dangle.
    engine::Handle<AdsController> copy;
    LoadLevel([&](AdsController& a) { copy = &a; });
    EXPECT_EQ(copy.get(), nullptr) << "the copy is gone after its first frame";
    EXPECT_EQ(GameManager::Instance().adsController.get(), &first);
    // Working on, the copy would have asked for a video again, and the loaded one
    // would be gone for the fill delay.
    EXPECT_TRUE(video.IsLoaded()) << "level load " << i + 2;
  }
  int controllers = 0;
  for (engine::Scene* s : {&scenes.active(), &scenes.persistent()})
    for (auto& o : s->objects())
      if (o && !o->isDestroyPending() && o->GetComponent<AdsController>()) ++controllers;
  EXPECT_EQ(controllers, 1);
  EXPECT_EQ(first.currentInterstitial(), interstitial);
  EXPECT_EQ(AdsController::go.get(), kept);
  EXPECT_EQ(video.listenerCount(), 1u);
}

}  // namespace
}  // namespace adstest
