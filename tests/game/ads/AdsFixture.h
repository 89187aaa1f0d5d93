#pragma once
// The level scene on a fixture map with the simulated ad network, the advert counters
// of the run set back to a fresh launch.
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Log.h"
#include "game/ads/AdmobRewardVideo.h"
#include "game/ads/AdsController.h"
#include "game/state/StaticStrings.h"
#include "tests/support/GameFixture.h"

namespace adstest {

/// Outlives the scenes: what is in them lets go of the network as it goes.
struct NetworkHolder {
  std::unique_ptr<engine::SimulatedAdNetwork> net;
};

struct AdsFixture : NetworkHolder, testutil::GameFixture {
  explicit AdsFixture(const std::string& map = "flat_run.tmx") : GameFixture(map) {
    net = std::make_unique<engine::SimulatedAdNetwork>(ctx);
    ctx.ads = net.get();
    // Adverts fill at once and may close at once, unless a test says otherwise.
    net->SetConfig({.fillPercent = 100, .fillDelayMs = 0, .failPercent = 0, .countdownSeconds = 0});
    using S = StaticStrings;
    S::ShowAdsEachDeath = 1;
    S::ShowAdsEachDeathCounter = 1;
    S::TotaleAdsShow = 0;
    S::EnableSkipLevelNextTime = false;
    S::EnableGoogleRewardedVideo_id1 = S::EnableVungleRewardedVideo_id2 = S::EnableKestrelRewardedVideo_id3 = false;
    S::EnableVungleANdAdmobRewardedVideo_id4 = S::EnableVungleANdApplovinRewardedVideo_id5 = false;
    S::EnableVungleANdKestrelRewardedVideo_id6 = true;
    S::LevelsCount = 80;
    engine::Log::SetEcho(false);
  }
  ~AdsFixture() override { engine::Log::SetEcho(true); }

  /// Builds the level scene; `configure` sets the new controller before its first frame.
  /// Two frames: the controller's first, and one in which the network answers.
  template <class F>
  AdsController& LoadLevel(F configure) {
    scenes.LoadSceneNow("GameScene");
    if (AdsController* fresh = scenes.active().FindObjectOfType<AdsController>()) configure(*fresh);
    Frame();
    Frame();
    return *GameManager::Instance().adsController.get();
  }
  AdsController& LoadLevel() {
    return LoadLevel([](AdsController&) {});
  }
  /// The adverts recorded, one letter each: A Admob, L Applovin, K Kestrel, lower case
  /// when failed.
  std::string Slots() const {
    std::string s;
    for (const engine::AdRecord& r : net->records()) {
      char c = r.network == "Admob" ? 'A' : r.network == "Applovin" ? 'L' : r.network == "Kestrel" ? 'K' : '?';
      s += r.result == engine::AdResult::Failed ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return s;
  }
  /// A game-over request, the advert (if any) closed, and a frame for the next load.
  void GameOverRequest(AdsController& ads) {
    ads.loadAd(Enums::AdLocation::GameOver);
    net->CloseAdvert();
    Frame();
  }
};

}  // namespace adstest
