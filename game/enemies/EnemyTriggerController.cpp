/*
 * Passes a child sensor's trigger contacts on to the enemy's base. Start must first find that base
 * and copy the box's size and offset; without a base, contacts are dropped.
 */
#include "game/enemies/EnemyTriggerController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enemies/EnemyControllerBase.h"

void EnemyTriggerController::Start() {
  collider = gameObject().GetComponent<engine::BoxCollider2D>();
  engine::GameObject* e = enemy.get();
  if (!e) return;
  base_ = e->GetComponent<EnemyControllerBase>();
  if (auto* box = e->GetComponent<engine::BoxCollider2D>(); box && collider) {
    collider->SetSize(box->size());
    collider->SetOffset(box->offset());
  }
}

void EnemyTriggerController::OnTriggerEnter2D(engine::Collider2D& other) {
  if (EnemyControllerBase* b = base_.get()) {
    b->TriggerEnter2D(other);
    // Runs the stay rules on entry too, without waiting for a stay call.
    b->TriggerStay2D(other);
  }
}

void EnemyTriggerController::OnTriggerStay2D(engine::Collider2D& other) {
  if (EnemyControllerBase* b = base_.get()) b->TriggerStay2D(other);
}
