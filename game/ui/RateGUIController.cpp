#include "game/ui/RateGUIController.h"

#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Platform.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"

namespace {
void SetLabel(const engine::Handle<engine::GameObject>& go, const std::string& s) {
  if (engine::GameObject* g = go.get())
    if (auto* t = g->GetComponentInChildren<engine::Text>(true)) t->SetText(s);
}
}  // namespace

RateGUIController::RateGUIController() {
  Method("OpenStore", &RateGUIController::OpenStore);
  Method("LaterShow", &RateGUIController::LaterShow);
  Method("NeverShow", &RateGUIController::NeverShow);
}

std::string RateGUIController::StorePageAddress() { return "market://details?id=" + StaticStrings::GameName; }

void RateGUIController::Start() {
  SetLabel(text, StaticStrings::RateDialogText);
  SetLabel(okButton, StaticStrings::RateDialogOkText);
  SetLabel(laterButton, StaticStrings::RateDialogLaterText);
  SetLabel(neverButton, StaticStrings::RateDialogNeverText);
}

void RateGUIController::Close() {
  if (engine::GameObject* g = gui.get()) g->SetActive(false);
}

void RateGUIController::RateWasDone() {
  if (engine::SettingsStore* prefs = GameManager::Instance().prefs()) prefs->SetInt(StaticStrings::PrefsRateWasDone, 1);
}

void RateGUIController::OpenStore() {
  RateWasDone();
  const std::string address = StorePageAddress();
  engine::Platform* platform = context().platform;
  if (!platform || !platform->OpenUrl(address)) engine::Log::Warning("cannot open the store page " + address);
  Close();
}

void RateGUIController::LaterShow() { Close(); }

void RateGUIController::NeverShow() {
  Close();
  RateWasDone();
}
