// The simulated ad network: loads answer after the fill delay and fill by the fill
// rate, a shown advert covers the game with its card, holds it paused and silent, and
// gives it back as it was when "AdClose" closes the card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/services/DeploymentSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessFrame.h"

namespace {

using engine::AdKind;
using engine::AdResult;
using Config = engine::SimulatedAdNetwork::Config;

// Members are built from top to bottom: ctx must exist before scenes and net take it, and it is
// destroyed after both.
struct SimulatedAdNetworkTest : ::testing::Test {
  std::vector<std::string> log;
  engine::Context ctx;
  engine::Input input;
  engine::SilentAudio audio;
  engine::SceneManager scenes{ctx};
  engine::SimulatedAdNetwork net{ctx};

  // A fill rate of 100 and a fail rate of 0 take chance out of the tests, which then depend only
  // on the 1 s fill delay and the 3 s countdown. An empty scene is loaded first, so there is one
  // for the card to appear in.
  SimulatedAdNetworkTest() {
    ctx.input = &input;
    ctx.audio = &audio;
    scenes.Register("Empty", [](engine::Scene&) {});
    scenes.LoadSceneNow("Empty");
    net.SetConfig({.fillPercent = 100, .fillDelayMs = 1000, .failPercent = 0, .countdownSeconds = 3});
  }
  // Turns seconds into frames at 60 a second: 0.9 gives 54 frames and 1.0 / 60 exactly one.
  // Rounding keeps a product just under a whole number from losing a frame. Input begins its frame
  // first, so a key queued before Run is seen in the first frame.
  void Run(double seconds) {
    for (long n = std::lround(seconds * 60); n > 0; --n) {
      input.BeginFrame();
      testutil::HeadlessFrame(scenes);
    }
  }
  // All four events write to the one log, so a test can check their order as well as their number.
  // The callbacks capture the fixture, which outlives the advert a test holds.
  std::unique_ptr<engine::InterstitialAd> Interstitial() {
    auto ad = net.CreateInterstitial("Admob", "unit-1");
    ad->events.loaded = [this] { log.push_back("loaded"); };
    ad->events.failedToLoad = [this](const std::string& e) { log.push_back("failed: " + e); };
    ad->events.opening = [this] { log.push_back("opening"); };
    ad->events.closed = [this] { log.push_back("closed"); };
    return ad;
  }
  std::string CardText(const char* path) {
    engine::GameObject* go = scenes.Find(std::string("SimulatedAdvert/Backdrop/Card/") + path);
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
};

TEST_F(SimulatedAdNetworkTest, ALoadAnswersAfterTheFillDelayNotBefore) {
  auto ad = Interstitial();
  ad->Load();
  Run(0.9);
  EXPECT_FALSE(ad->IsLoaded()) << "0.9 s of a 1 s fill delay";
  EXPECT_TRUE(log.empty());
  // 54 frames and these 12 make 66, which takes the wait past the 60 frames of the fill delay.
  Run(0.2);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(log, std::vector<std::string>{"loaded"});
}

TEST_F(SimulatedAdNetworkTest, FillRateIsSpreadEvenlyOverTheLoads) {
  struct Case {
    int percent;
    std::string pattern;  // one letter a load: F filled, - not
  };
  // The patterns match a running total that fills on reaching 100 and keeps the rest. At 34 the
  // loads give 34, 68, 102 (filled, 2 kept), then 36, 70, 104 (filled). At 50 each second load
  // fills.
  for (const Case& c : {Case{0, "------"}, Case{100, "FFFFFF"}, Case{50, "-F-F-F"}, Case{34, "--F--F"}}) {
    // Each case takes a new network, so no share of a fill carries over from the case before.
    engine::SimulatedAdNetwork fresh{ctx};
    fresh.SetConfig({.fillPercent = c.percent, .fillDelayMs = 0});
    auto ad = fresh.CreateInterstitial("Admob", "");
    std::string got;
    for (int i = 0; i < 6; ++i) {
      // The same advert is loaded again each time, so a load that is not filled must also clear
      // the loaded state left by a filled one.
      ad->Load();
      fresh.Step();
      got += ad->IsLoaded() ? 'F' : '-';
    }
    EXPECT_EQ(got, c.pattern) << "fill " << c.percent << " %";
  }
}

TEST_F(SimulatedAdNetworkTest, TheCardNamesTheAdvertAndHoldsTheGamePausedAndSilentUntilClosed) {
  ctx.time.timeScale = 0.5f;  // as it was: not simply 1
  audio.SetListenerVolume(0.7f);
  auto ad = Interstitial();
  ad->Load();
  // With time at half speed these 66 frames are only 0.55 s of scaled time, so the advert loads in
  // time only if the delay ignores timeScale.
  Run(1.1);
  ad->Show({"GameOver", "Applovin"});
  EXPECT_TRUE(net.Showing());
  EXPECT_FALSE(ad->IsLoaded()) << "a shown advert is used up";
  // The advert was created for "Admob", but the card and the record carry the network named in
  // Show.
  EXPECT_EQ(CardText("Network"), "Applovin");
  EXPECT_EQ(CardText("Kind"), "Interstitial");
  EXPECT_EQ(CardText("Location"), "at GameOver");
  EXPECT_EQ(CardText("Countdown"), "Close in 3");
  EXPECT_EQ(ctx.time.timeScale, 0);
  EXPECT_EQ(audio.listenerVolume(), 0);

  ctx.time.timeScale = 1;  // something of the game tries to run on: the card holds it
  Run(1);
  EXPECT_EQ(ctx.time.timeScale, 0);
  EXPECT_EQ(CardText("Countdown"), "Close in 2");
  EXPECT_FALSE(engine::ClickButtonByName(scenes, "AdClose")) << "no close button before the countdown ends";
  EXPECT_FALSE(net.CloseAdvert());
  // The press is seen in the single frame run here. The release is queued after it and reaches the
  // input with the next Run, so the key is not still held when the card may close.
  input.QueueKey(engine::Key::Escape, true);
  Run(1.0 / 60);
  input.QueueKey(engine::Key::Escape, false);
  EXPECT_TRUE(net.Showing()) << "the back key does nothing before the card may close";
  // One second, one frame and these two seconds make 181 frames, just past the 180 of the
  // countdown.
  Run(2);
  EXPECT_TRUE(engine::ClickButtonByName(scenes, "AdClose"));
  EXPECT_FALSE(net.Showing());
  // What comes back is the 0.5 from before the show, not the 1 written while the card was up. It
  // is back as soon as the click returns, with no frame run in between.
  EXPECT_EQ(ctx.time.timeScale, 0.5f);
  EXPECT_EQ(audio.listenerVolume(), 0.7f);
  EXPECT_EQ(log, (std::vector<std::string>{"loaded", "opening", "closed"}));
  ASSERT_EQ(net.records().size(), 1u);
  EXPECT_EQ(net.records()[0].kind, AdKind::Interstitial);
  EXPECT_EQ(net.records()[0].network, "Applovin");
  EXPECT_EQ(net.records()[0].location, "GameOver");
  EXPECT_EQ(net.records()[0].result, AdResult::Closed);
  Run(0.1);
  EXPECT_EQ(scenes.Find("SimulatedAdvert"), nullptr) << "the card is gone";
}

TEST_F(SimulatedAdNetworkTest, TheBackKeyClosesACardThatMayClose) {
  auto ad = Interstitial();
  ad->Load();
  Run(1.1);
  ad->Show({"GameOver", ""});
  Run(3.1);
  ASSERT_TRUE(net.Showing());
  input.QueueKey(engine::Key::Escape, true);
  // One frame is enough: the card must close in the frame that sees the key go down.
  Run(1.0 / 60);
  EXPECT_FALSE(net.Showing());
  EXPECT_EQ(log.back(), "closed");
}

// Neither call leaves a record, unlike a show that fails with a loaded advert, which is recorded
// as Failed.
TEST_F(SimulatedAdNetworkTest, ShowingWhatIsNotLoadedShowsNothing) {
  auto ad = Interstitial();
  ad->Show({"GameOver", ""});
  ad->Load();
  ad->Show({"GameOver", ""});  // still loading
  EXPECT_FALSE(net.Showing());
  EXPECT_TRUE(net.records().empty());
}

TEST_F(SimulatedAdNetworkTest, RewardedVideoRewardsAtTheEndOfItsCountdownAndEachListenerHearsOnce) {
  engine::RewardedVideoAd& video = net.RewardedVideo("Admob");
  EXPECT_EQ(&video, &net.RewardedVideo("Admob")) << "one shared instance";
  std::vector<std::string> heard;
  engine::RewardedVideoAd::Listener l;
  l.loaded = [&] { heard.push_back("loaded"); };
  l.rewarded = [&](const std::string& type, double amount) {
    // The cast makes the amount read "1"; to_string of a double would give "1.000000".
    heard.push_back("rewarded " + type + " " + std::to_string(static_cast<int>(amount)));
  };
  l.closed = [&] { heard.push_back("closed"); };
  auto id = video.AddListener(l);
  // The same callbacks are added twice under separate ids. Removing one must leave the other, and
  // if the removal did nothing, each event would appear twice in heard.
  auto gone = video.AddListener(l);
  video.RemoveListener(gone);
  EXPECT_EQ(video.listenerCount(), 1u);
  video.Load("reward-unit");
  Run(1.1);
  ASSERT_TRUE(video.IsLoaded());
  video.Show({"GameOver", ""});
  EXPECT_EQ(CardText("Kind"), "Rewarded video");
  // 2.9 s is still inside the 3 s countdown, so no reward yet; the next 0.2 s crosses its end. The
  // reward therefore comes while the card is still up, before closed.
  Run(2.9);
  EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
  Run(0.2);
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "rewarded coins 1"}));
  EXPECT_TRUE(net.CloseAdvert());
  EXPECT_EQ(heard.back(), "closed");
  EXPECT_EQ(net.records().at(0).result, AdResult::Rewarded);
  // The callbacks refer to the local heard, while the video belongs to the fixture's network and
  // lives on after this body, so the listener must go before heard does.
  video.RemoveListener(id);
  EXPECT_EQ(video.listenerCount(), 0u);
}

TEST_F(SimulatedAdNetworkTest, PlacementsLoadWhenFirstAskedAndReportHowTheShowEnded) {
  engine::AdPlacements& kestrel = net.Placements("Kestrel", "game-7");
  std::vector<int> results;
  auto hear = [&](engine::AdPlacements::ShowResult r) { results.push_back(static_cast<int>(r)); };
  // Asking is what starts the load: no Load call is made, yet the placement is ready 1.1 s later.
  EXPECT_FALSE(kestrel.IsReady("rewardedVideo"));
  kestrel.Show("video", {"LevelComplete", ""}, hear);
  EXPECT_EQ(results, std::vector<int>{0}) << "not ready: Failed at once";
  Run(1.1);
  ASSERT_TRUE(kestrel.IsReady("rewardedVideo"));
  kestrel.Show("rewardedVideo", {"GameOver", ""}, hear);
  EXPECT_EQ(CardText("Network"), "Kestrel");
  Run(3.1);
  EXPECT_TRUE(engine::ClickButtonByName(scenes, "AdClose"));
  // 0 is the failed first show, and 2 is the show that ran its countdown to the end and was then
  // closed.
  EXPECT_EQ(results, (std::vector<int>{0, 2}));
  EXPECT_EQ(net.records().at(0).kind, AdKind::Rewarded);
  EXPECT_FALSE(kestrel.IsReady("rewardedVideo")) << "used up; loading the next";
  Run(1.1);
  EXPECT_TRUE(kestrel.IsReady("rewardedVideo"));
}

TEST_F(SimulatedAdNetworkTest, AFailingShowIsRecordedAndCoversNothing) {
  net.SetConfig({.fillPercent = 100, .fillDelayMs = 0, .failPercent = 100, .countdownSeconds = 3});
  auto ad = Interstitial();
  ad->Load();
  // With no fill delay a single Step answers the load, without running a frame.
  net.Step();
  ad->Show({"GameOver", ""});
  EXPECT_FALSE(net.Showing());
  // A failed show must leave time running, since there is no card whose closing would restore it.
  EXPECT_EQ(ctx.time.timeScale, 1);
  ASSERT_EQ(net.records().size(), 1u);
  EXPECT_EQ(net.records()[0].result, AdResult::Failed);
}

TEST_F(SimulatedAdNetworkTest, AnAnswerForADestroyedAdvertIsDropped) {
  auto ad = Interstitial();
  ad->Load();
  ad.reset();
  // The load's answer falls due at 1 s, inside this run. Had it been delivered, log would hold
  // "loaded".
  Run(1.1);  // would call into the destroyed advert
  EXPECT_TRUE(log.empty());
}

TEST_F(SimulatedAdNetworkTest, SettingsComeFromTheDeploymentAndAHeadlessRunFillsNothing) {
  engine::DeploymentSettings d;
  engine::SimulatedAdNetwork::DeclareSettings(d, true);
  EXPECT_EQ(d.GetInt(engine::SimulatedAdNetwork::kFillPercent), 0);
  std::string error;
  ASSERT_TRUE(d.ApplyOverride("adsFillPercent=100", &error)) << error;
  // Both overrides come before the network is built, because its constructor takes its config from
  // ctx.deployment. The fill delay is not overridden and keeps its declared 1500.
  ASSERT_TRUE(d.ApplyOverride("adsCountdownSeconds=2", &error)) << error;
  ctx.deployment = &d;
  engine::SimulatedAdNetwork fromSettings{ctx};
  EXPECT_EQ(fromSettings.config().fillPercent, 100);
  EXPECT_EQ(fromSettings.config().countdownSeconds, 2);
  EXPECT_EQ(fromSettings.config().fillDelayMs, 1500);
  engine::DeploymentSettings window;
  engine::SimulatedAdNetwork::DeclareSettings(window, false);
  EXPECT_EQ(window.GetInt(engine::SimulatedAdNetwork::kFillPercent), 100);
  // d ends with this body while ctx belongs to the fixture, so the pointer is cleared before it
  // would dangle.
  ctx.deployment = nullptr;
}

}  // namespace
