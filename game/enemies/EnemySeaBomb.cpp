/*
 * Bobs by two tweens that start each other when they finish, so Update just launches the first leg
 * and ends the loop at death.
 */
#include "game/enemies/EnemySeaBomb.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/VariantSupport.h"

namespace {
constexpr float kLegSeconds = 1;
}

EnemySeaBomb::EnemySeaBomb() {
  Method("moveUp", &EnemySeaBomb::moveUp);
  Method("moveDown", &EnemySeaBomb::moveDown);
}

void EnemySeaBomb::Start() {
  baseScript = gameObject().GetComponent<EnemyControllerBase>();
  initY = transform().position().y;
  // Both ends are fixed here: placed at y 2 with the default distance of 1, it moves between 2 and
  // 3.
  moveTo = initY + moveDistance;
}

void EnemySeaBomb::Update() {
  if (variant::TimeStopped(*this)) return;
  EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  if (!started && base->Started()) {
    started = true;
    moveUp();
    return;
  }
  // The flag makes this run once. Left running, the tweens would go on moving the dead mine.
  if (base->lifes <= 0 && !stoped) {
    stoped = true;
    scenes().tweens().Stop(gameObject());
    variant::Play(&GameMusicManager::explosionClip);
  }
}

void EnemySeaBomb::moveUp() {
  variant::MoveY(*this, moveTo, kLegSeconds, 0, engine::TweenCallback::To(*this, &EnemySeaBomb::moveDown));
}

void EnemySeaBomb::moveDown() {
  variant::MoveY(*this, initY, kLegSeconds, 0, engine::TweenCallback::To(*this, &EnemySeaBomb::moveUp));
}
