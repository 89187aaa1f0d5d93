/*
 * Alternates an enemy between sitting and leaping. Update schedules the repeating Jump once the
 * base has started; Jump launches the body and wakes the base, and TriggerEnter2D puts both back
 * to rest on landing. The base's pause flag, speed and pending calls are shared by these two
 * methods, so a change to one usually needs its counterpart in the other.
 */
#include "game/enemies/EnemyFrog.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/VariantSupport.h"
#include "game/state/Tags.h"

namespace {
constexpr float kJumpEvery = 3;
constexpr float kJumpFrameSeconds = 0.2f;
}  // namespace

EnemyFrog::EnemyFrog() { Method("Jump", &EnemyFrog::Jump); }

void EnemyFrog::Start() {
  render = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!render)
    if (engine::GameObject* s = gameObject().FindChild(ObjectNames::Sprite)) render = s->GetComponent<engine::SpriteRenderer>();
  rigid = gameObject().GetComponent<engine::Rigidbody2D>();
  baseScript = gameObject().GetComponent<EnemyControllerBase>();
}

void EnemyFrog::Update() {
  if (variant::TimeStopped(*this) || !baseScript || !baseScript->Started()) return;
  // Jump doesn't check the lives, so cancelling the repeat is what keeps a dead frog from leaping.
  if (baseScript->lifes <= 0) CancelInvoke();
  if (!started) {
    started = true;
    // The first leap also waits a full interval: 3 s after the start, then at 6 and 9.
    InvokeRepeating(&EnemyFrog::Jump, kJumpEvery, kJumpEvery);
  }
}

void EnemyFrog::Jump() {
  if (!baseScript || !rigid) return;
  baseScript->setPaused(false);
  // Unflipped means facing left, hence the minus: speeds of 3.5 and 11 give (-3.5, 11).
  rigid->SetVelocity({baseScript->isFlipped() ? xVel : -xVel, yVel});
  baseScript->movementVelocity = xVel;
  baseScript->CancelInvoke();  // its idle frames
  StartRoutine(jumpAnimation());
}

engine::Routine EnemyFrog::jumpAnimation() {
  // The last sprite stays on until landing restarts the idle frames.
  for (const engine::Sprite& s : jumpSprites) {
    if (render) render->SetSprite(s);
    co_await engine::WaitSeconds(kJumpFrameSeconds);
  }
}

void EnemyFrog::TriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::Physics) || !started || !baseScript || baseScript->lifes <= 0) return;
  // Landed: it sits and its idle frames run again.
  baseScript->movementVelocity = 0;
  if (rigid) rigid->SetVelocity({0, 0});
  baseScript->setPaused(true);
  // Clears pending idle frames first, so two animation loops don't run side by side.
  baseScript->CancelInvoke();
  baseScript->WalkAnimation();
}

void EnemyFrogTrigger::Start() {
  if (engine::GameObject* e = mainEnemy.get()) frog_ = e->GetComponent<EnemyFrog>();
}

void EnemyFrogTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (EnemyFrog* f = frog_.get()) f->TriggerEnter2D(other);
}
