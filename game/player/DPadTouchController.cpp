/*
 * Turns touches on the pad into walk and squat calls on the player. A press takes hold of the pad
 * and picks squat or walk by where it lands; drags of the same pointer steer again, and its lift,
 * or hiding the pad, restores the normal picture and cancels the walk. The player is looked up
 * anew for each call, so no reference to it is kept here.
 */
#include "game/player/DPadTouchController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"

namespace {
PlayerController* ThePlayer() { return GameManager::Instance().playerController.get(); }
}  // namespace

DPadTouchController::DPadTouchController() {
  Method("StartPlayerSquat", &DPadTouchController::StartPlayerSquat);
  Method("resetSprites", &DPadTouchController::resetSprites);
}

void DPadTouchController::Start() {
  image = gameObject().GetComponent<engine::Image>();
  if (engine::Image* i = image.get()) i->color = {1, 1, 1, StaticStrings::UI_Alpha};
}

void DPadTouchController::OnDisable() {
  // With no finger on the pad there is nothing to stop, so a walk started by the keyboard goes on.
  if (pointer_ < 0) return;
  pointer_ = -1;
  resetSprites();
  if (PlayerController* pc = ThePlayer()) pc->CancelWalk();
}

engine::Vec2 DPadTouchController::DebugPoint(const engine::PointerEventData& eventData) const {
  engine::Vec2 local;
  auto* rt = gameObject().GetComponent<engine::RectTransform>();
  if (!rt || !rt->ScreenPointToLocal(eventData.position, local)) return {0, 0};
  return local;
}

void DPadTouchController::OnPointerDown(const engine::PointerEventData& e) {
  pointer_ = e.pointerId;
  engine::Vec2 p = DebugPoint(e);
  // Height is tested before side: y = -80 squats whatever x is, y = -79 walks.
  if (p.y <= kSquatBelow) StartPlayerSquat();
  else StartPlayerMove(p.x);
}

void DPadTouchController::OnDrag(const engine::PointerEventData& e) {
  if (e.pointerId != pointer_ || playerSquat) return;
  StartPlayerMove(DebugPoint(e).x);
}

void DPadTouchController::OnPointerUp(const engine::PointerEventData& e) {
  if (e.pointerId != pointer_) return;
  pointer_ = -1;
  resetSprites();
  if (PlayerController* pc = ThePlayer()) pc->CancelWalk();
}

void DPadTouchController::StartPlayerMove(float pos) {
  // Clears the squat flag and puts the normal picture back first, so an arrow without a valid
  // sprite leaves that one showing.
  resetSprites();
  bool left = pos < 0;
  Show(left ? leftArrow : rightArrow);
  if (PlayerController* pc = ThePlayer()) pc->StartWalk(left);
}

void DPadTouchController::StartPlayerSquat() {
  playerSquat = true;
  Show(downArrow);
  if (PlayerController* pc = ThePlayer()) pc->Squat();
}

void DPadTouchController::resetSprites() {
  playerSquat = false;
  Show(normalSprite);
}

void DPadTouchController::Show(const engine::Sprite& s) {
  if (engine::Image* i = image.get(); i && s.valid()) i->sprite = s;
}
