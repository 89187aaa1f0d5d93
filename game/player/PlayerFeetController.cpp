/*
 * Relays the feet sensor's trigger contacts to the PlayerController found once in Awake; while
 * that handle yields null, contacts are dropped.
 */
#include "game/player/PlayerFeetController.h"

#include "engine/core/GameObject.h"
#include "game/player/PlayerController.h"

void PlayerFeetController::Awake() {
  // `player` must be set before this runs: nothing repeats the lookup, so a later assignment would
  // leave the handle empty.
  if (engine::GameObject* p = player.get()) playerController = p->GetComponent<PlayerController>();
}

void PlayerFeetController::OnTriggerEnter2D(engine::Collider2D& other) {
  if (PlayerController* pc = playerController.get()) pc->TriggerEnter2DPlayerFeet(other);
}

void PlayerFeetController::OnTriggerStay2D(engine::Collider2D& other) {
  if (PlayerController* pc = playerController.get()) pc->TriggerStay2DPlayerFeet(other);
}

void PlayerFeetController::OnTriggerExit2D(engine::Collider2D& other) {
  if (PlayerController* pc = playerController.get()) pc->TriggerExit2DPlayerFeet(other);
}
