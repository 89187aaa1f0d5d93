/*
 * Start plays the clip if the ball is in view and gives the body its speed once; from then on
 * physics carries it, while Update turns it and destroys it when its sprite is no longer visible.
 */
#include "game/enemies/EnemyCannonBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/VariantSupport.h"
#include "game/state/GameManager.h"
#include "game/state/Tags.h"

EnemyCannonBall::EnemyCannonBall() { Method("Disable", &EnemyCannonBall::Disable); }

void EnemyCannonBall::Start() {
  render_ = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!render_)
    if (engine::GameObject* s = gameObject().FindChild(ObjectNames::Sprite)) render_ = s->GetComponent<engine::SpriteRenderer>();
  if (variant::InViewStrict(variant::MainCamera(*this), transform().position().x))
    if (GameMusicManager* m = GameManager::Instance().MusicManager.get()) m->PlayClip(audioClip);
  angle_ = transform().rotation().EulerDeg().z;
  if (auto* rb = gameObject().GetComponent<engine::Rigidbody2D>()) rb->SetVelocity({kSpeed, 0});
}

void EnemyCannonBall::Update() {
  if (variant::TimeStopped(*this)) return;
  // The first Update that runs only sets the flag, so turning and the visibility test begin with
  // the second. A ball without any renderer is removed at that point too.
  if (!started) {
    started = true;
    return;
  }
  angle_ += kTurnPerFrame;  // per frame, not per second
  transform().SetRotation(engine::Quat::Euler(0, 0, angle_));
  if (!render_ || !render_->isVisible()) Disable();
}

void EnemyCannonBall::Disable() { scenes().Destroy(&gameObject()); }
