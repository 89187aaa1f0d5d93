#include "game/state/StaticStrings.h"

#include "engine/services/DeploymentSettings.h"

void StaticStrings::DeclareDeploymentSettings(engine::DeploymentSettings& d) {
  d.DeclareEngineSettings();
  d.Declare(engine::DeploymentSettings::kPackageId, StaticStrings::GameName);
  // Base addresses of the maker's start-up check and advert-settings servers; empty
  // (no request) until a deployment sets them.
  d.Declare(kStartupServer, "");
  d.Declare(kAdsServer, "");
  d.Declare(kServerTimeoutMs, 10000);
  d.Declare("houseAdsApiUrl", "");
  d.Declare("houseAdsImageServer", "");
  // Asked before a level starts; empty (no probe) on a desktop, a phone build sets two
  // well-known public addresses.
  d.Declare(kProbeUrl1, "");
  d.Declare(kProbeUrl2, "");
  // A desktop has no store application: store addresses open the store's web page.
  d.Declare(kStoreWebPage, "https://play.google.com/store/apps/details?id=");
  d.Declare("policyUrl", StaticStrings::cookiesPolicyUrl);
  d.Declare("admobRewardUnitIdAndroid", "");
  d.Declare("admobRewardUnitIdIos", "");
  for (const char* id : {kAdmobInterUnitIdAndroid, kAdmobIOSID, kVungleAndroidId, kVungleIosId, kKestrelAndroidGameId,
                         kKestrelIosGameId, kOneSignalId})
    d.Declare(id, "");
  d.Declare(kAdsDebugPanel, 0);
}

void StaticStrings::ApplyDeployment(const engine::DeploymentSettings& d) {
  GameName = d.GetString(engine::DeploymentSettings::kPackageId);
  TargetFrameRate = d.GetInt(engine::DeploymentSettings::kTargetFrameRate);
  if (d.Has("policyUrl")) cookiesPolicyUrl = d.GetString("policyUrl");
  if (d.Has("admobRewardUnitIdAndroid")) AdmobRewardUnitIdAndroid = d.GetString("admobRewardUnitIdAndroid");
  if (d.Has("admobRewardUnitIdIos")) AdmobRewardUnitIdIos = d.GetString("admobRewardUnitIdIos");
}
