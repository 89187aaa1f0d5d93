/*
 * Runs the rise and sink as a chain in which each step starts the next: startMovement runs the
 * routine moveUp, its finished rise calls moveBack, and the finished sink calls startMovement
 * again. Update sets the chain going once and breaks it at death. Each link tests Dead() as well.
 */
#include "game/enemies/EnemyCactus.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tween.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/VariantSupport.h"
#include "game/state/GameManager.h"

namespace {
/// It stays down while the player is this close horizontally.
constexpr float kKeepDownDistance = 3;
}  // namespace

EnemyCactus::EnemyCactus() {
  Method("startMovement", &EnemyCactus::startMovement);
  Method("moveBack", &EnemyCactus::moveBack);
}

void EnemyCactus::Start() {
  baseScript = gameObject().GetComponent<EnemyControllerBase>();
  // Both heights are fixed here, so repeated cycles return to the same two positions.
  initY = transform().position().y;
  moveToY = initY + moveYDistance;
}

bool EnemyCactus::Dead() const { return !baseScript || baseScript->isDead(); }

void EnemyCactus::Update() {
  if (variant::TimeStopped(*this) || !baseScript) return;
  if (Dead()) {
    // Once dead it no longer cycles: the wait, the pending start and its moves end.
    if (!stopped_) {
      stopped_ = true;
      CancelInvoke();
      StopAllRoutines();
      scenes().tweens().StopByName(gameObject(), kMoveName);
    }
    return;
  }
  if (!started && baseScript->Started()) {
    started = true;
    if (!firstStart) {
      // A draw of 0.5 waits (0.5 + 0.01) * 0.5 = 0.255 s.
      firstStart = true;
      // Cacti that start together do not rise together.
      Invoke(&EnemyCactus::startMovement, (random().Value() + 0.01f) * 0.5f);
    }
  }
}

void EnemyCactus::startMovement() {
  if (Dead()) return;
  StartRoutine(moveUp());
}

engine::Routine EnemyCactus::moveUp() {
  for (;;) {
    // The wait comes before the distance test, so a player who steps away is noticed only at the
    // next test.
    co_await engine::WaitSeconds(moveDelay);
    if (Dead()) co_return;
    const engine::GameObject* player = GameManager::Instance().player.get();
    bool far = !player || std::fabs(player->transform().position().x - transform().position().x) > kKeepDownDistance;
    if (far) {
      variant::MoveY(*this, moveToY, moveTime, 0, engine::TweenCallback::To(*this, &EnemyCactus::moveBack), {}, kMoveName);
      co_return;
    }
  }
}

void EnemyCactus::moveBack() {
  if (Dead()) return;
  // Here moveDelay is the tween's own delay: the time spent at the top.
  variant::MoveY(*this, initY, moveTime, moveDelay, engine::TweenCallback::To(*this, &EnemyCactus::startMovement), {},
                 kMoveName);
}
