#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdPlacements.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/state/Enums.h"

namespace engine {
class GameObject;
}

/// Decides when a full-screen interstitial is shown and through which slot: an advert on
/// every ShowAdsEach-th game-over request, ShowAdsEach growing as adverts are shown
/// (reduceAds), the slots "Admob" and "Applovin" taking turns for AdmobOrder and
/// AppLovinOrder adverts each (both show the AdMob interstitial; the Kestrel
/// interstitial is reached at the level-complete location). Also the rewarded video's
/// Kestrel placement and the reward step that swaps the game-over panel's buttons.
///
/// One controller for the whole run, on an object of its own kept across scene loads;
/// the game reaches it through GameManager::adsController. A later copy destroys its
/// object on its first frame and does nothing more.
class AdsController : public engine::Component {
 public:
  AdsController();

  // Set by the scene builder (the component's own defaults in brackets).
  engine::Handle<engine::GameObject> Console;  ///< the debug line; its parent is the debug panel
  bool DebugAds = true;
  int AdmobOrder = 2;
  int AppLovinOrder = 1;
  int ShowAdsEach = 2;
  bool reduceAds = true;
  int ReduceAfter = 3;
  int Reducefrequency = 1;
  int ReduceAgainEach = 1;
  std::string AdmobInterUnitIdAndroid;
  // Identifiers the schedule does not use; KestrelANDROIDGameId names the Kestrel game.
  std::string AdmobRewardUnitIdAndroid, AdmobIOSID, VungleIOS_ID, VungleAndroid_ID, KestrelANDROIDGameId,
      KestrelIOSDGameId, OneSignalID;

  /// The surviving controller's object.
  static inline engine::Handle<engine::GameObject> go;

  /// Event data of a finished advert.
  class AdFinishedEventArgs {
   public:
    bool WasCallToActionClicked() const { return wasCallToActionClicked_; }
    void SetWasCallToActionClicked(bool v) { wasCallToActionClicked_ = v; }
    bool IsCompletedView() const { return isCompletedView_; }
    void SetIsCompletedView(bool v) { isCompletedView_ = v; }

   private:
    bool wasCallToActionClicked_ = false;
    bool isCompletedView_ = false;
  };

  void Awake() override;
  void Start() override;

  /// One advert request at `location` (game over, level complete...).
  void loadAd(Enums::AdLocation location);
  void SwitchToNextNetwork();
  void AdsCalculate();
  void RequestAdmobInterstitial();
  void ShowAdmobInterstitialAds();
  void ShowAdmobInterstitial();
  void ShowKestrelInterstitalADS();
  void ClearConsole();

  // Rewarded video.
  /// Shows the Kestrel placement "rewardedVideo" if it is ready.
  void ShowKestrelRewardedAd();
  void HandleShowResult(engine::AdPlacements::ShowResult result);
  /// The reward: the watch-video button hides and the next-level button shows.
  void ShowNextLevelButtonForRewarded();
  void ShowVungleVideoAd();
  /// The Kestrel placement `placement` is ready (false without ad networks).
  bool KestrelReady(const std::string& placement);

  // What tests and the runner read.
  const std::string& currentNetwork() const { return CurrentNetwork; }
  int currentNetworkShownCounter() const { return CurrentNetworkShownCounter; }
  int currentNetworkMaxShown() const { return CurrentNetworkMaxShown; }
  const engine::InterstitialAd* currentInterstitial() const { return interstitial.get(); }

 private:
  void SetConsole(const std::string& text);
  engine::AdPlacements* Kestrel();

  std::unique_ptr<engine::InterstitialAd> interstitial;
  std::string CurrentNetwork;
  std::string FirstAdsNetwork;
  int CurrentNetworkShownCounter = 0;
  int CurrentNetworkMaxShown = 2;
  std::string KestrelGameId;
  bool EnableSkipLevelAfterCompletedCurrentVungleVideo = false;
  std::string location_;  // of the request being served
};
