/*
 * Turns game-over requests into adverts at a set frequency and keeps an interstitial requested
 * ahead of need. A request enters at loadAd, passes the frequency gate, advances the network turn
 * in AdsCalculate, then shows what is loaded and requests a replacement. The request counter and
 * advert total live in StaticStrings; the turn lives in members that Start sets up, so Start must
 * run before the first request. The rewarded path is separate and ends in the button swap.
 */
#include "game/ads/AdsController.h"

#include "engine/ads/AdServices.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobRewardVideo.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "game/state/Tags.h"

namespace {
const char* LocationName(Enums::AdLocation location) {
  switch (location) {
    case Enums::AdLocation::GameStart: return "GameStart";
    case Enums::AdLocation::GameOver: return "GameOver";
    case Enums::AdLocation::LevelComplete: return "LevelComplete";
    case Enums::AdLocation::Pause: return "Pause";
  }
  return "GameOver";
}
constexpr const char* kAdmob = "Admob";
constexpr const char* kApplovin = "Applovin";
constexpr const char* kKestrel = "Kestrel";
}  // namespace

AdsController::AdsController() {
  Method("ClearConsole", &AdsController::ClearConsole);
  Method("ShowNextLevelButtonForRewarded", &AdsController::ShowNextLevelButtonForRewarded);
}

void AdsController::Awake() {
  StaticStrings::ForceInterstKestrelAndVungleBoth_id4 = true;
  StaticStrings::ShowAdsEachDeath = ShowAdsEach;
  if (DebugAds)
    if (engine::GameObject* console = Console.get())
      if (engine::Transform* panel = console->transform().parent()) panel->SetLocalScale({1, 1, 1});
}

void AdsController::Start() {
  GameManager& gm = GameManager::Instance();
  if (AdsController* first = gm.adsController.get(); first && first != this) {
    // The run has its controller: this copy goes now and does nothing more (going on
    // would request adverts and rewarded videos a second time).
    gameObject().SetActive(false);
    scenes().Destroy(&gameObject());
    return;
  }
  scenes().DontDestroyOnLoad(gameObject());
  gm.adsController = this;
  go = &gameObject();
  if (AdmobOrder >= 1 || AppLovinOrder >= 1) {
    // A tie goes to Admob. CurrentNetwork is still empty here, so SwitchToNextNetwork takes its
    // last branch and begins with this network.
    FirstAdsNetwork = AdmobOrder < AppLovinOrder ? kApplovin : kAdmob;
    SwitchToNextNetwork();
    if (AdmobOrder > 0) RequestAdmobInterstitial();
  }
  if (auto* video = gameObject().GetComponent<AdmobRewardVideo>()) video->ReInitRewardBasedVideo();
  KestrelGameId = KestrelANDROIDGameId;
}

// Passes the turn to the other network if its order is at least 1; otherwise the first network has
// it. The limit changes with the name because AdsCalculate compares the counter with it.
void AdsController::SwitchToNextNetwork() {
  if (CurrentNetwork == kAdmob && AppLovinOrder >= 1) {
    CurrentNetwork = kApplovin;
    CurrentNetworkMaxShown = AppLovinOrder;
  } else if (CurrentNetwork == kApplovin && AdmobOrder >= 1) {
    CurrentNetwork = kAdmob;
    CurrentNetworkMaxShown = AdmobOrder;
  } else {
    CurrentNetwork = FirstAdsNetwork;
    if (CurrentNetwork == kAdmob) CurrentNetworkMaxShown = AdmobOrder;
    else if (CurrentNetwork == kApplovin) CurrentNetworkMaxShown = AppLovinOrder;
  }
}

// The limit is tested before the advert is counted. With AdmobOrder 2 and AppLovinOrder 1 the
// turns run Admob, Admob, Applovin, Admob: the third call finds 2 >= 2, resets, switches and
// counts 1.
void AdsController::AdsCalculate() {
  if (CurrentNetworkShownCounter >= CurrentNetworkMaxShown) {
    CurrentNetworkShownCounter = 0;
    SwitchToNextNetwork();
  }
  ++CurrentNetworkShownCounter;
}

void AdsController::loadAd(Enums::AdLocation location) {
  location_ = LocationName(location);
  switch (location) {
    case Enums::AdLocation::LevelComplete:
      // Shows only on Applovin's turn, and returns before the counters, so it uses up neither the
      // frequency count nor a turn.
      if (CurrentNetwork == kApplovin) ShowKestrelInterstitalADS();
      return;
    case Enums::AdLocation::GameOver: break;
    case Enums::AdLocation::GameStart:
    case Enums::AdLocation::Pause: return;
  }
  StaticStrings::ShowAdsEachDeath = ShowAdsEach;
  // With ShowAdsEach at 2, the request after an advert finds 1 < 2, raises the counter to 2 and is
  // skipped; the next one shows. Restarting from 0 instead of 1 would make it every third request.
  if (StaticStrings::ShowAdsEachDeathCounter < StaticStrings::ShowAdsEachDeath) {
    engine::Log::Debug("Don't ShowAds.");
    SetConsole("Don't");
    ++StaticStrings::ShowAdsEachDeathCounter;
    return;
  }
  engine::Log::Debug("Show Ads..");
  StaticStrings::ShowAdsEachDeathCounter = 1;
  ++StaticStrings::TotaleAdsShow;
  // With the defaults, the advert that brings the total to 3 raises ShowAdsEach from 2 to 3 and
  // moves ReduceAfter to 4, so the next advert raises it again. With ReduceAgainEach at 0 the
  // growing total passes the threshold and the step happens once.
  if (reduceAds && StaticStrings::TotaleAdsShow == ReduceAfter) {
    if (ReduceAgainEach >= 1) ReduceAfter = StaticStrings::TotaleAdsShow + ReduceAgainEach;
    ShowAdsEach += Reducefrequency;  // takes effect at the next request
  }
  AdsCalculate();
  if (interstitial) {
    const bool loaded = interstitial->IsLoaded();
    engine::Log::Debug(std::string("interstitial.IsLoaded()=") + (loaded ? "True" : "False"));
    if (CurrentNetwork == kAdmob && !loaded) {
      engine::Log::Debug("Admob not Available show alternative..");
      CurrentNetwork = kApplovin;
    }
  }
  engine::Log::Debug("CurrentNetwork=" + CurrentNetwork);
  if (CurrentNetwork == kApplovin || CurrentNetwork == kAdmob) ShowAdmobInterstitialAds();
}

void AdsController::RequestAdmobInterstitial() {
  engine::AdServices* ads = context().ads;
  if (!ads) return;
  interstitial = ads->CreateInterstitial(kAdmob, AdmobInterUnitIdAndroid);
  // The handlers are set before Load so that an outcome reported at once is still logged.
  interstitial->events.loaded = [] { engine::Log::Debug("#######Admob Ads Loaded"); };
  interstitial->events.failedToLoad = [](const std::string&) { engine::Log::Debug("####### Admob Ads Fail ! "); };
  interstitial->Load();
}

// Showing must come first: the request replaces the held interstitial, and asking earlier would
// swap a loaded advert for one that may still be loading.
void AdsController::ShowAdmobInterstitialAds() {
  ShowAdmobInterstitial();
  RequestAdmobInterstitial();
}

void AdsController::ShowAdmobInterstitial() {
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show({location_, CurrentNetwork});
    return;
  }
  // Its turn came with nothing loaded: the summary shows the advert that was not there.
  if (engine::AdServices* ads = context().ads)
    ads->Record({engine::AdKind::Interstitial, CurrentNetwork.empty() ? kAdmob : CurrentNetwork, location_,
                 engine::AdResult::Failed});
}

void AdsController::ShowKestrelInterstitalADS() {
  if (engine::AdPlacements* kestrel = Kestrel(); kestrel && kestrel->IsReady("video")) {
    kestrel->Show("video", {location_, ""});
    return;
  }
  engine::Log::Debug("kestrel not ready show admob..");
  ShowAdmobInterstitialAds();
}

void AdsController::ClearConsole() { SetConsole(""); }

void AdsController::SetConsole(const std::string& text) {
  if (engine::GameObject* console = Console.get())
    if (auto* label = console->GetComponent<engine::Text>()) label->SetText(text);
}

// Returns null when the context has no ad services, so callers check before use.
engine::AdPlacements* AdsController::Kestrel() {
  engine::AdServices* ads = context().ads;
  return ads ? &ads->Placements(kKestrel, KestrelGameId) : nullptr;
}

bool AdsController::KestrelReady(const std::string& placement) {
  engine::AdPlacements* kestrel = Kestrel();
  return kestrel && kestrel->IsReady(placement);
}

// Rewarded video.

void AdsController::ShowKestrelRewardedAd() {
  engine::AdPlacements* kestrel = Kestrel();
  if (!kestrel || !kestrel->IsReady("rewardedVideo")) return;
  // The result may arrive after the controller is gone; the callback holds a handle and does
  // nothing once that is empty.
  engine::Handle<AdsController> self = this;
  kestrel->Show("rewardedVideo", {"GameOver", ""}, [self](engine::AdPlacements::ShowResult r) {
    if (AdsController* c = self.get()) c->HandleShowResult(r);
  });
}

void AdsController::HandleShowResult(engine::AdPlacements::ShowResult result) {
  if (result == engine::AdPlacements::ShowResult::Finished) ShowNextLevelButtonForRewarded();
}

// Scaling to zero hides a button but leaves its object active, so a later tag lookup can still
// find it. A button absent from the scene is skipped.
void AdsController::ShowNextLevelButtonForRewarded() {
  if (engine::GameObject* watch = scenes().FindWithTag(Tags::WatchVideoButton))
    watch->transform().SetLocalScale({0, 0, 0});
  if (engine::GameObject* next = scenes().FindWithTag(Tags::NextLevelButtonForRewarded))
    next->transform().SetLocalScale({1, 1, 1});
}

void AdsController::ShowVungleVideoAd() { EnableSkipLevelAfterCompletedCurrentVungleVideo = true; }
