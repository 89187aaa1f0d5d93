#pragma once
#include "engine/core/Component.h"
#include "game/state/Enums.h"

/// On the main camera: where the game asks for adverts. The interstitial schedule and
/// the ad networks come with the advertising work; until then a request is counted and
/// nothing is shown, and no rewarded video is ever ready.
class AdsController : public engine::Component {
 public:
  void Start() override;
  /// An advert opportunity at `location` (game over, level complete...).
  void loadAd(Enums::AdLocation location);
  /// True when a rewarded video could be shown now.
  bool IsRewardedVideoReady() const { return false; }
  int requests() const { return requests_; }

 private:
  int requests_ = 0;
};
