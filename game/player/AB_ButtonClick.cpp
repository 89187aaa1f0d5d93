#include "game/player/AB_ButtonClick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/player/ABButtonsController.h"

void AB_ButtonClick::Start() { Controller(); }

ABButtonsController* AB_ButtonClick::Controller() {
  if (!ABController && AB_ButtonMain) ABController = AB_ButtonMain->GetComponent<ABButtonsController>();
  return ABController.get();
}

namespace {
std::uint32_t Bit(int pointerId) { return pointerId >= 0 && pointerId < 32 ? 1u << pointerId : 0u; }
}  // namespace

void AB_ButtonClick::OnPointerDown(const engine::PointerEventData& e) {
  held_ |= Bit(e.pointerId);
  ShowPressed(true);
  ABButtonsController* c = Controller();
  if (!c) return;
  c->Clicked = true;
  if (AButton) c->setAClicked();
  else c->setBClicked();
}

void AB_ButtonClick::OnPointerUp(const engine::PointerEventData& e) {
  held_ &= ~Bit(e.pointerId);
  ShowPressed(false);
  ABButtonsController* c = Controller();
  if (!c) return;
  c->cancelClicked();
  if (AButton) c->A_ButtonCancel();
}

void AB_ButtonClick::OnPointerEnter(const engine::PointerEventData& e) {
  // Only a pressed finger that slides on; a press reports itself (the enter that comes
  // with it is where it went down), and a hovering mouse is no touch.
  if (!e.pressed || e.position == e.pressPosition) return;
  ShowPressed(true);
  ABButtonsController* c = Controller();
  if (!c) return;
  if (AButton) {
    c->setAClicked();
  } else {
    c->A_ButtonCancel();
    c->setBClicked();
  }
}

void AB_ButtonClick::OnDisable() {
  if (held_ == 0) return;
  held_ = 0;
  ShowPressed(false);
  ABButtonsController* c = Controller();
  if (!c) return;
  c->cancelClicked();
  if (AButton) c->A_ButtonCancelInvoke();  // at once: the panel's steps wait while it is hidden
}

void AB_ButtonClick::OnPointerExit(const engine::PointerEventData&) { ShowPressed(false); }

void AB_ButtonClick::ShowPressed(bool on) {
  auto* image = gameObject().GetComponent<engine::Image>();
  if (!image || !pressedSprite.valid()) return;
  if (on) image->SetOverrideSprite(pressedSprite);
  else image->ClearOverrideSprite();
}
