/*
 * Fills the cookies notice with its texts on start and answers its two buttons, which both end in
 * CloseDialog; that switches the root object off without destroying it, so the labels are still in
 * place if it is shown again.
 */
#include "game/ui/CookiesGUIController.h"

#include "engine/core/GameObject.h"
#include "game/state/StaticStrings.h"
#include "game/ui/MenuLabels.h"
#include "game/ui/OpenAddress.h"

CookiesGUIController::CookiesGUIController() {
  Method("OpenBrowserAndReadMore", &CookiesGUIController::OpenBrowserAndReadMore);
  Method("CloseDialog", &CookiesGUIController::CloseDialog);
}

void CookiesGUIController::Start() {
  SetLabelOf(TitleText, StaticStrings::cookiesDialogTitle);
  SetLabelOf(messageText, StaticStrings::cookiesDialogMessage);
  SetLabelOf(okButton, StaticStrings::cookiesOkButton);
  SetLabelOf(readmoreButton, StaticStrings::cookiesReadMoreButton);
}

void CookiesGUIController::OpenBrowserAndReadMore() {
  OpenAddress(context(), StaticStrings::cookiesPolicyUrl);
  CloseDialog();
}

void CookiesGUIController::CloseDialog() {
  if (engine::GameObject* g = gui.get()) g->SetActive(false);
}
