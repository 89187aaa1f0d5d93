#include "game/state/StaticStrings.h"

#include "engine/services/DeploymentSettings.h"

void StaticStrings::DeclareDeploymentSettings(engine::DeploymentSettings& d) {
  d.DeclareEngineSettings();
  d.Declare(engine::DeploymentSettings::kPackageId, StaticStrings::GameName);
  // Addresses of the maker's servers; placeholders until a deployment sets them.
  d.Declare("startupServer", "http://127.0.0.1:8080");
  d.Declare("adsServer", "http://127.0.0.1:8080");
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
