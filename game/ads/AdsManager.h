#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/state/Enums.h"

class AdsController;
class AdMobObjectController;

/// Where the menus ask for an advert (a start advert when the player comes back to the
/// menu). The request has no effect in this game: it is only noted.
class AdsManager {
 public:
  static AdsManager& Instance();

  engine::Handle<AdsController> interstitialAds;
  engine::Handle<AdMobObjectController> adsScript;

  /// Asks for an advert at `location`: noted, nothing shown.
  void showAd(Enums::AdLocation location);
  /// Every request since the start of the process (or the last Clear), oldest first.
  static const std::vector<Enums::AdLocation>& requests();
  static void ClearRequests();

 private:
  AdsManager() = default;
  std::vector<Enums::AdLocation> requests_;
};
