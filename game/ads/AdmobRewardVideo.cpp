/*
 * Loads and shows a rewarded video and reports each step in the text label tagged AlertTxt.
 * RequestRewardBasedVideo gets the ad object from the context, starts a load and attaches the
 * listeners through Listen. A reward goes to HandleRewarded, which records it and has the ads
 * controller show its next-level button; closing the video goes to OkayBtn, which clears the label
 * and hides the alert panel. OnDestroy detaches the listeners.
 */
#include "game/ads/AdmobRewardVideo.h"

#include <cmath>
#include <sstream>

#include "engine/ads/AdServices.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "game/state/Tags.h"

AdmobRewardVideo::AdmobRewardVideo() {
  Method("OkayBtn", &AdmobRewardVideo::OkayBtn);
}

void AdmobRewardVideo::OnDestroy() {
  // A listener_ of 0 means none is attached. The ad object belongs to the ad service, so the
  // pointer is dropped, not deleted.
  if (rewardBasedVideo && listener_) rewardBasedVideo->RemoveListener(listener_);
  listener_ = 0;
  rewardBasedVideo = nullptr;
}

void AdmobRewardVideo::CopyUnitIds() {
  AdmobRewardUnitIdAndroid = StaticStrings::AdmobRewardUnitIdAndroid;
  AdmobRewardUnitIdIos = StaticStrings::AdmobRewardUnitIdIos;
}

void AdmobRewardVideo::ReInitRewardBasedVideo() {
  CopyUnitIds();
  RequestRewardBasedVideo();
}

void AdmobRewardVideo::RequestRewardBasedVideo() {
  SetStatus(" \n request new video..");
  CopyUnitIds();
  engine::AdServices* ads = context().ads;
  if (!ads) return;
  rewardBasedVideo = &ads->RewardedVideo("Admob");
  rewardBasedVideo->Load(AdmobRewardUnitIdAndroid);
  Listen();
}

void AdmobRewardVideo::Listen() {
  // Once: a handler added at every request would run once more per request.
  if (listener_ || !rewardBasedVideo) return;
  // The callbacks hold a handle instead of `this`, so one that arrives after the component is
  // destroyed finds null and does nothing.
  engine::Handle<AdmobRewardVideo> self = this;
  engine::RewardedVideoAd::Listener l;
  l.failedToLoad = [self](const std::string&) {
    if (AdmobRewardVideo* v = self.get()) v->SetStatus(" \n video Failed");
  };
  l.loaded = [self] {
    AdmobRewardVideo* v = self.get();
    if (!v) return;
    if (engine::GameObject* line = v->scenes().FindWithTag(Tags::AlertTxt)) line->transform().SetLocalScale({1, 1, 1});
    v->AppendStatus(" \n video Loaded.");
  };
  l.rewarded = [self](const std::string&, double amount) {
    if (AdmobRewardVideo* v = self.get()) v->HandleRewarded(amount);
  };
  l.closed = [self] {
    AdmobRewardVideo* v = self.get();
    if (!v) return;
    v->AppendStatus(" \n  HandleRewardBasedVideoClosed...");
    v->OkayBtn();
  };
  listener_ = rewardBasedVideo->AddListener(std::move(l));
}

void AdmobRewardVideo::HandleRewarded(double amount) {
  std::ostringstream text;
  // Whole amounts print as integers: 1000000 appears in full, where the stream's default would
  // give 1e+06, and 2.5 takes the other branch. The 1e15 limit keeps the cast within the range of
  // long long and sends infinity to the other branch.
  if (amount == std::floor(amount) && std::fabs(amount) < 1e15) text << static_cast<long long>(amount);
  else text << amount;
  AppendStatus("\n video completed : amount=" + text.str());
  UserCompleteVideo = true;
  if (AdsController* ads = GameManager::Instance().adsController.get()) ads->ShowNextLevelButtonForRewarded();
}

void AdmobRewardVideo::ShowRewardBasedVideo() {
  SetStatus("Try showing Video..");
  ++TryShowingVideoCounter;
  if (IsLoaded()) {
    AppendStatus(" \n video is loaded");
    rewardBasedVideo->Show({"GameOver", "Admob"});
    return;
  }
  // This call only starts a load. The loaded listener updates the label but does not show the
  // video, so it takes another call to play it.
  AppendStatus(" \n video not loaded reloaded...");
  RequestRewardBasedVideo();
}

void AdmobRewardVideo::OkayBtn() {
  AppendStatus(" \n  im OkayBtn...");
  SetStatus("");
  // Scaling to zero hides the panel while leaving it active.
  if (engine::GameObject* panel = scenes().Find("Canvas_3/ShowAlert")) panel->transform().SetLocalScale({0, 0, 0});
}

void AdmobRewardVideo::OnfailRwadedUser(std::string error) {
  AppendStatus("\n Try Later");
  AppendStatus("\n rewards process fail !  { " + error + " }");
}

void AdmobRewardVideo::SetStatus(const std::string& text) {
  if (engine::GameObject* line = scenes().FindWithTag(Tags::AlertTxt))
    if (auto* label = line->GetComponent<engine::Text>()) label->SetText(text);
}

void AdmobRewardVideo::AppendStatus(const std::string& text) {
  // Reads the label's present text, so it adds to whatever is shown, whereas SetStatus replaces
  // it. Without a tagged object or a Text on it, the message is dropped.
  if (engine::GameObject* line = scenes().FindWithTag(Tags::AlertTxt))
    if (auto* label = line->GetComponent<engine::Text>()) label->SetText(label->text() + text);
}
