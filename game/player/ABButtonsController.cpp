/*
 * Turns presses into player actions through a few shared flags. A acts at once inside
 * setAClicked(), while B only arms a flag that Update() spends on a jump. Letting go clears
 * `Clicked` but leaves the record of which button was last, and the fast run ends through a
 * delayed check.
 */
#include "game/player/ABButtonsController.h"

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"

namespace {
// Null when there is no player, so callers test it.
PlayerController* ThePlayer() { return GameManager::Instance().playerController.get(); }
engine::Image* ImageOf(const engine::Handle<engine::GameObject>& go) {
  return go ? go->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

ABButtonsController::ABButtonsController() {
  Method("A_ButtonCancelInvoke", &ABButtonsController::A_ButtonCancelInvoke);
}

void ABButtonsController::Start() {
  A_Image = ImageOf(A_Button);
  B_Image = ImageOf(B_Button);
}

void ABButtonsController::Update() {
  // Stopped time keeps the press armed for when play goes on.
  if (context().time.timeScale == 0) return;
  if (Clicked && B_Clicked && B_FirstClick) {
    B_FirstClick = false;
    if (PlayerController* pc = ThePlayer()) pc->Jump();
  }
}

void ABButtonsController::setAClicked() {
  A_FirstClick = true;
  A_Clicked = true;
  B_Clicked = false;
  PlayerController* pc = ThePlayer();
  if (!pc) return;
  pc->cancelCanIncreaseJump();
  // A press must set `Clicked` before calling this, or A neither shoots nor runs. A finger sliding
  // over from B has it set already.
  if (Clicked) {
    pc->Shot();
    pc->RunFast();
  }
}

void ABButtonsController::setBClicked() {
  B_FirstClick = true;
  A_Clicked = false;
  B_Clicked = true;
}

void ABButtonsController::setClicked() { Clicked = true; }

void ABButtonsController::cancelClicked() {
  Clicked = false;
  if (PlayerController* pc = ThePlayer()) {
    pc->cancelCanIncreaseJump();
    pc->canShotNow = true;  // the next A press may shoot again
  }
}

void ABButtonsController::A_ButtonCancel() { Invoke(&ABButtonsController::A_ButtonCancelInvoke, kRunStopDelay); }

// If A is let go and pressed again 0.3 seconds later, the check at 0.4 finds it held and the run
// goes on. After a slide to B, `A_Clicked` is false and the run stops.
void ABButtonsController::A_ButtonCancelInvoke() {
  if (Clicked && A_Clicked) return;  // A is held again
  if (PlayerController* pc = ThePlayer()) pc->CancelRunFast();
}
