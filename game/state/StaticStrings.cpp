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
  d.Declare("probeUrl1", "https://www.bing.com");
  d.Declare("probeUrl2", "https://www.google.com");
  d.Declare("policyUrl", StaticStrings::cookiesPolicyUrl);
  d.Declare("admobRewardUnitIdAndroid", "");
  d.Declare("admobRewardUnitIdIos", "");
}

void StaticStrings::ApplyDeployment(const engine::DeploymentSettings& d) {
  GameName = d.GetString(engine::DeploymentSettings::kPackageId);
  TargetFrameRate = d.GetInt(engine::DeploymentSettings::kTargetFrameRate);
  if (d.Has("policyUrl")) cookiesPolicyUrl = d.GetString("policyUrl");
  if (d.Has("admobRewardUnitIdAndroid")) AdmobRewardUnitIdAndroid = d.GetString("admobRewardUnitIdAndroid");
  if (d.Has("admobRewardUnitIdIos")) AdmobRewardUnitIdIos = d.GetString("admobRewardUnitIdIos");
}
