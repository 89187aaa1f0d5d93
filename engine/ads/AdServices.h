#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdPlacements.h"
#include "engine/ads/AdRecord.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedVideoAd.h"

namespace engine {

/// The ad networks the game may use, reached through Context::ads. A build plugs the
/// networks' own SDKs in behind these operations; the one that ships here is the
/// SimulatedAdNetwork. Everything is main-thread only.
class AdServices {
 public:
  virtual ~AdServices() = default;
  /// A fresh interstitial of `network` for `unitId`, not loaded yet.
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view network, const std::string& unitId) = 0;
  /// The shared rewarded-video service of `network` (the same object on every call).
  virtual RewardedVideoAd& RewardedVideo(std::string_view network) = 0;
  /// The placement service of `network` for `gameId` (the same object for a network).
  virtual AdPlacements& Placements(std::string_view network, const std::string& gameId) = 0;
  /// True while an advert covers the game.
  virtual bool Showing() const = 0;

  /// Every advert shown or tried since the start, oldest first (the headless runner's
  /// summary lists them).
  const std::vector<AdRecord>& records() const { return records_; }
  /// Notes an advert the game showed by itself (a house advert).
  void Record(AdRecord record) { records_.push_back(std::move(record)); }

 private:
  std::vector<AdRecord> records_;
};

}  // namespace engine
