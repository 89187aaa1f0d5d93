#include "game/enemies/EnemyFlyingFish.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/VariantSupport.h"
#include "game/state/GameManager.h"

namespace {
constexpr float kAttackDistance = 4;
constexpr float kTopOfLeap = 0.75f;
constexpr float kRearmSeconds = 2;
/// How far the fish tilts from level while it rises or falls.
constexpr float kLeanDegrees = 60;
}  // namespace

EnemyFlyingFish::EnemyFlyingFish() {
  Method("moveUp", &EnemyFlyingFish::moveUp);
  Method("moveDown", &EnemyFlyingFish::moveDown);
  Method("reset", &EnemyFlyingFish::reset);
  Method("enableAttack", &EnemyFlyingFish::enableAttack);
  Method("dive", &EnemyFlyingFish::dive);
}

void EnemyFlyingFish::Start() {
  baseScript = gameObject().GetComponent<EnemyControllerBase>();
  camera_ = variant::MainCamera(*this);
  initY = transform().position().y;
  moveTo = kTopOfLeap * variant::OrthographicSize(camera_);
}

void EnemyFlyingFish::Update() {
  if (variant::TimeStopped(*this)) return;
  // A dead fish leaps no more (it pops and falls, or flattens, as the base has it).
  EnemyControllerBase* base = baseScript.get();
  if (!base || base->isDead()) return;
  engine::GameObject* player = GameManager::Instance().player.get();
  if (started || !canAttack || !player) return;
  if (std::fabs(transform().position().x - player->transform().position().x) <= kAttackDistance) moveUp();
}

void EnemyFlyingFish::moveUp() {
  started = true;
  canAttack = false;
  variant::Play(&GameMusicManager::flyingFishClip);
  // It leaps facing the player.
  if (EnemyControllerBase* base = baseScript.get())
    if (engine::GameObject* player = GameManager::Instance().player.get())
      base->Flip(player->transform().position().x < transform().position().x);
  Lean(1);
  float seconds = std::fabs(moveTo - initY) * moveSpeedUp;
  variant::MoveY(*this, moveTo, seconds, 0, engine::TweenCallback::To(*this, &EnemyFlyingFish::moveDown));
}

void EnemyFlyingFish::moveDown() {
  float seconds = std::fabs(moveTo - initY) * moveSpeedDown;
  Lean(0);  // it hangs at the top for delayGoDown, then dives
  variant::MoveY(*this, initY, seconds, delayGoDown, engine::TweenCallback::To(*this, &EnemyFlyingFish::reset),
                 engine::TweenCallback::To(*this, &EnemyFlyingFish::dive));
}

void EnemyFlyingFish::dive() { Lean(-1); }

void EnemyFlyingFish::reset() {
  started = false;
  Lean(0);
  Invoke(&EnemyFlyingFish::enableAttack, kRearmSeconds);
}

void EnemyFlyingFish::enableAttack() { canAttack = true; }

void EnemyFlyingFish::Lean(int upDown) {
  EnemyControllerBase* base = baseScript.get();
  // Drawn facing left unless flipped: nose up is a turn clockwise, and the other way
  // round when it faces right.
  float side = base && base->isFlipped() ? 1.0f : -1.0f;
  transform().SetRotation(engine::Quat::Euler(0, 0, static_cast<float>(upDown) * kLeanDegrees * side));
}
