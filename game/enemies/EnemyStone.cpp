/*
 * Gives the body its fall velocity once, either in Start or in the first Update that finds the
 * base started and alive. Setting falling_ keeps later updates from repeating the push and the
 * sound.
 */
#include "game/enemies/EnemyStone.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/VariantSupport.h"

namespace {
constexpr engine::Vec2 kFallVelocity{0, -15};
}

void EnemyStone::Start() {
  baseScript = gameObject().GetComponent<EnemyControllerBase>();
  camera_ = variant::MainCamera(*this);
  if (!fallWhenInView) Fall();
}

void EnemyStone::Update() {
  if (falling_ || variant::TimeStopped(*this)) return;
  EnemyControllerBase* base = baseScript.get();
  if (base && base->Started() && base->lifes > 0) Fall();
}

void EnemyStone::Fall() {
  falling_ = true;
  // Tests the horizontal position alone; the stone falls either way.
  if (variant::InViewStrict(camera_, transform().position().x)) variant::Play(&GameMusicManager::enemyStoneClip);
  if (auto* rb = gameObject().GetComponent<engine::Rigidbody2D>()) rb->SetVelocity(kFallVelocity);
}
