/*
 * Bobs an enemy by two tweens that each start the other on completion. Start fixes the two
 * heights, and Update launches the first rise once the base has started. Stopping the tweens at
 * zero lives breaks the loop.
 */
#include "game/enemies/EnemyBee.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Tween.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/VariantSupport.h"

EnemyBee::EnemyBee() {
  Method("moveUp", &EnemyBee::moveUp);
  Method("moveDown", &EnemyBee::moveDown);
}

void EnemyBee::Start() {
  baseScript = gameObject().GetComponent<EnemyControllerBase>();
  initY = transform().position().y;
  // Starting at y 3 with distance 1, it moves between 3 and 4.
  moveTo = initY + moveDistance;
}

void EnemyBee::Update() {
  if (variant::TimeStopped(*this) || !baseScript) return;
  if (!started && baseScript->Started()) {
    started = true;
    moveUp();
    return;
  }
  if (baseScript->lifes <= 0) scenes().tweens().Stop(gameObject());
}

void EnemyBee::moveUp() { variant::MoveY(*this, moveTo, delay, 0, engine::TweenCallback::To(*this, &EnemyBee::moveDown)); }

void EnemyBee::moveDown() { variant::MoveY(*this, initY, delay, 0, engine::TweenCallback::To(*this, &EnemyBee::moveUp)); }
