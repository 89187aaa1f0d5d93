/*
 * Relays the sensor's trigger contacts to the PlayerController that Awake looks up once through
 * the player handle; if that lookup found nothing, contacts are dropped.
 */
#include "game/player/PlayerTriggerController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/player/PlayerController.h"

void PlayerTriggerController::Awake() {
  coll = gameObject().GetComponent<engine::BoxCollider2D>();
  engine::GameObject* p = player.get();
  if (!p) return;
  playerController = p->GetComponent<PlayerController>();
  if (const auto* body = p->GetComponent<engine::BoxCollider2D>(); body && coll) {
    // Copied once, in Awake: this class does not follow later changes to the body's size.
    coll->SetSize(body->size());
    coll->SetOffset(body->offset());
  }
}

void PlayerTriggerController::OnTriggerEnter2D(engine::Collider2D& other) {
  if (PlayerController* pc = playerController.get()) pc->TriggerEnter2D(other);
}

void PlayerTriggerController::OnTriggerExit2D(engine::Collider2D& other) {
  if (PlayerController* pc = playerController.get()) pc->TriggerExit2D(other);
}
