#include "game/enemies/EnemyBird.h"

#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/VariantSupport.h"

void EnemyBird::Start() {
  baseScript = gameObject().GetComponent<EnemyControllerBase>();
  initX = transform().position().x;
}

void EnemyBird::FixedUpdate() {
  // A dead bird falls as it was thrown; it no longer patrols.
  if (!baseScript || baseScript->isDead()) return;
  float x = transform().position().x;
  // Turned only while it is heading out of its range: the step that brings it back
  // may leave it just outside for one more step.
  bool facingRight = baseScript->isFlipped();
  if ((x < initX - static_cast<float>(changeDirectionAfterDistance) && !facingRight) || (x > initX && facingRight))
    baseScript->Flip();
}
