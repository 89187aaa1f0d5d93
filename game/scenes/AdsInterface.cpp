/*
 * Builds two object trees: a holder with the advert components and a debug strip beneath it, and a
 * separate canvas for the status panel. Deployment settings are read first and copied into the
 * controller's fields, and the debug flag also decides how the status panel starts. Panels are
 * hidden by zero scale, not by deactivating them.
 */
#include "game/scenes/AdsInterface.h"

#include "engine/core/Context.h"
#include "engine/core/SceneManager.h"
#include "engine/services/DeploymentSettings.h"
#include "game/ads/AdmobRewardVideo.h"
#include "game/ads/AdsController.h"
#include "game/ads/AlertConvast3.h"
#include "game/scenes/UiLayout.h"
#include "game/state/StaticStrings.h"
#include "game/state/Tags.h"

using namespace ui_layout;

void BuildAdsObjects(engine::Scene& scene) {
  const engine::DeploymentSettings* d = scene.manager().context().deployment;
  // A null deployment or an absent name gives an empty string, so building goes on without that
  // id.
  auto text = [d](const char* name) { return d && d->Has(name) ? d->GetString(name) : std::string(); };
  // Any number but 0 turns debugging on, so 2 acts as 1; an absent setting leaves it off.
  const bool debug = d && d->Has(StaticStrings::kAdsDebugPanel) && d->GetInt(StaticStrings::kAdsDebugPanel) != 0;
  Layout ui{scene, engine::SpriteLibrary::Of(scene.manager())};

  GameObject& holder = scene.CreateObject("AdsController");
  auto& ads = holder.AddComponent<AdsController>();
  ads.DebugAds = debug;
  ads.AdmobInterUnitIdAndroid = text(StaticStrings::kAdmobInterUnitIdAndroid);
  ads.AdmobRewardUnitIdAndroid = text("admobRewardUnitIdAndroid");
  ads.AdmobIOSID = text(StaticStrings::kAdmobIOSID);
  ads.VungleAndroid_ID = text(StaticStrings::kVungleAndroidId);
  ads.VungleIOS_ID = text(StaticStrings::kVungleIosId);
  ads.KestrelANDROIDGameId = text(StaticStrings::kKestrelAndroidGameId);
  ads.KestrelIOSDGameId = text(StaticStrings::kKestrelIosGameId);
  ads.OneSignalID = text(StaticStrings::kOneSignalId);
  holder.AddComponent<AdmobRewardVideo>();
  // The debug panel: a strip at the top left with the console line; laid out hidden.
  GameObject& debugRoot = scene.CreateObject("AdsDebug", &holder.transform());
  debugRoot.AddComponent<engine::Canvas>().sortingOrder = 900;
  GameObject& panel = ui.Node(debugRoot, "DebugPanel", kTopLeft, kTopLeft, {12, -12}, {420, 56});
  ui.Picture(panel, "", kDim);
  // Zero scale whatever the debug flag says, unlike the status panel below.
  panel.transform().SetLocalScale({0, 0, 0});
  GameObject& console = ui.Cover(panel, "Console", 8);
  ui.Label(console, "", 26, kWhite, Align::MiddleLeft, false);
  ads.Console = &console;

  // The status overlay of the rewarded video.
  GameObject& overlay = ui.CanvasRoot("Canvas_3", 850);
  overlay.AddComponent<AlertConvast3>();
  GameObject& alert = ui.Node(overlay, "ShowAlert", {1, 1}, {1, 1}, {-12, -12}, {420, 200});
  ui.Picture(alert, "", kDim);
  // With debug on, the panel keeps its normal scale and shows from the start, its line still
  // empty.
  if (!debug) alert.transform().SetLocalScale({0, 0, 0});
  GameObject& line = ui.Cover(alert, "AlertTxt", 8);
  // No handle to this line is stored here, so the tag is what lets other code find it.
  line.SetTag(Tags::AlertTxt);
  ui.Label(line, "", 22, kWhite, Align::UpperLeft, false).SetWrap(true);
}
