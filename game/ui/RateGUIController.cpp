/*
 * Fills the rate dialog's labels and handles its three answers. Each answer closes the dialog;
 * OpenStore and NeverShow also store the rate-done flag, while LaterShow leaves it alone so the
 * question stays open.
 */
#include "game/ui/RateGUIController.h"

#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/services/SettingsStore.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "game/ui/MenuLabels.h"
#include "game/ui/OpenAddress.h"

RateGUIController::RateGUIController() {
  Method("OpenStore", &RateGUIController::OpenStore);
  Method("LaterShow", &RateGUIController::LaterShow);
  Method("NeverShow", &RateGUIController::NeverShow);
}

void RateGUIController::Start() {
  SetLabelOf(text, StaticStrings::RateDialogText);
  SetLabelOf(okButton, StaticStrings::RateDialogOkText);
  SetLabelOf(laterButton, StaticStrings::RateDialogLaterText);
  SetLabelOf(neverButton, StaticStrings::RateDialogNeverText);
}

void RateGUIController::Close() {
  if (engine::GameObject* g = gui.get()) g->SetActive(false);
}

void RateGUIController::RateWasDone() {
  // Without a settings store nothing is recorded, and the dialog still closes.
  if (engine::SettingsStore* prefs = GameManager::Instance().prefs()) prefs->SetInt(StaticStrings::PrefsRateWasDone, 1);
}

void RateGUIController::OpenStore() {
  // The flag is set before the store opens and does not depend on OpenAddress's result.
  RateWasDone();
  OpenAddress(context(), StorePageAddress());
  Close();
}

void RateGUIController::LaterShow() { Close(); }

void RateGUIController::NeverShow() {
  Close();
  RateWasDone();
}
