/*
 * Moves an object between a point below the view and one in its upper half, as a loop of two
 * tweens. Start derives both heights from the camera's size, and Update calls moveUp once the base
 * has started. From then on each leg names the other as its completion callback, so Update only
 * has to stop the tweens when the lives run out.
 */
#include "game/enemies/EnemyFireball.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/VariantSupport.h"
#include "game/state/Tags.h"

namespace {
constexpr float kLegSeconds = 1;
/// It waits this many view half-heights below the camera's centre line, out of sight.
constexpr float kBelowView = -1.25f;
constexpr float kTopOfLeap = 0.75f;
}  // namespace

EnemyFireball::EnemyFireball() {
  Method("moveUp", &EnemyFireball::moveUp);
  Method("moveDown", &EnemyFireball::moveDown);
}

void EnemyFireball::Start() {
  baseScript = gameObject().GetComponent<EnemyControllerBase>();
  engine::SpriteRenderer* r = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!r)
    if (engine::GameObject* s = gameObject().FindChild(ObjectNames::Sprite)) r = s->GetComponent<engine::SpriteRenderer>();
  render = r;
  camera_ = variant::MainCamera(*this);
  float ortho = variant::OrthographicSize(camera_);
  engine::Vec3 p = transform().position();
  // Only x survives from the placement. Both heights count from world y 0: a half-height of 8
  // gives a wait at -10 and a top at 6.
  transform().SetPosition({p.x, kBelowView * ortho, 0});
  initY = kBelowView * ortho;
  moveTo = kTopOfLeap * ortho;
  delayInit = random().Range(0.0f, 1.0f);
}

void EnemyFireball::Update() {
  if (variant::TimeStopped(*this)) return;
  EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  if (!started && base->Started()) {
    started = true;
    moveUp();
    return;
  }
  // Whichever leg is under way has to be stopped here, as neither leg checks the lives itself.
  if (base->lifes <= 0) scenes().tweens().Stop(gameObject());
}

void EnemyFireball::moveUp() {
  if (engine::SpriteRenderer* r = render.get()) r->flipY = false;
  variant::MoveY(*this, moveTo, kLegSeconds, delayInit, engine::TweenCallback::To(*this, &EnemyFireball::moveDown));
  // Set after the tween is requested, so the random pause serves the first rise only. With a
  // `delay` of 2, later cycles last 2 + 1 + 1 = 4 s.
  delayInit = delay;
}

void EnemyFireball::moveDown() {
  // Upside down on the way back: the flame trails above it.
  if (engine::SpriteRenderer* r = render.get()) r->flipY = true;
  variant::MoveY(*this, initY, kLegSeconds, 0, engine::TweenCallback::To(*this, &EnemyFireball::moveUp));
}
