#pragma once
#include <string>

#include "engine/ads/RewardedVideoAd.h"
#include "engine/core/Component.h"

/// The AdMob rewarded video and its status line (the label tagged "AlertTxt" on the
/// status overlay). Beside the AdsController on its kept object. It listens to the
/// shared rewarded-video service once, from its first request, and stops listening
/// when it goes, so events never arrive twice or reach a destroyed object.
class AdmobRewardVideo : public engine::Component {
 public:
  AdmobRewardVideo();

  engine::RewardedVideoAd* rewardBasedVideo = nullptr;
  std::string AdmobRewardUnitIdAndroid, AdmobRewardUnitIdIos;
  // Status that no behaviour depends on.
  bool UserCompleteVideo = false;
  int TryShowingVideoCounter = 0;
  int ForceRewardUserAfterDelay = 15;
  bool ForceStopShowing = false;
  std::string RootServerDir, url;

  void OnDestroy() override;

  void ReInitRewardBasedVideo();
  void RequestRewardBasedVideo();
  void ShowRewardBasedVideo();
  /// Clears and hides the status panel.
  void OkayBtn();
  void OnfailRwadedUser(std::string error);
  /// A video is loaded and can be shown.
  bool IsLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }
  /// Listening to the service (at most once).
  bool listening() const { return listener_ != 0; }

 private:
  void CopyUnitIds();
  void Listen();
  void SetStatus(const std::string& text);
  void AppendStatus(const std::string& text);
  void HandleRewarded(double amount);
  engine::RewardedVideoAd::ListenerId listener_ = 0;
};
