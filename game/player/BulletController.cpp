/*
 * Drives four kinds of player projectile, told apart by object name in Start(), which also sets
 * speed and timers. Laser and flame are held still and end by timer. A shot flies and bounces
 * until it loses forward speed, then hides, plays its burst and is removed by FixedUpdate(). A
 * bomb goes through rolling, stopped and exploding, each step started by a timer or a hit, with
 * flags that let each happen once.
 */
#include "game/player/BulletController.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/state/Tags.h"

namespace {

// Sideways speeds; Start() turns them negative when the player faces left.
constexpr float kBombSpeed = 5;
constexpr float kShotSpeed = 25;
/// Laser and flame last this long.
constexpr float kBeamSeconds = 1;
/// A bomb rolls this long before it stops by itself...
constexpr float kBombRollSeconds = 2;
/// ...waits this long stopped, then explodes for as long again.
constexpr float kBombFuseSeconds = 1;
constexpr float kExplosionSeconds = 1;
/// Vertical speed of a bounce.
constexpr float kBounceSpeed = 8;
/// Extra downward speed per physics step while falling.
constexpr float kBombFallAcceleration = 0.1f;
constexpr float kShotFallAcceleration = 1.5f;
/// The laser keeps this far in front of the player.
constexpr float kLaserReach = 4;
constexpr engine::Vec2 kShotColliderSize{0.75f, 0.75f};

bool NameHas(const engine::GameObject& go, const char* part) { return go.name().find(part) != std::string::npos; }

}  // namespace

BulletController::BulletController() {
  Method("DestroyObject", &BulletController::DestroyObject);
  Method("StopBoomvelocity", &BulletController::StopBoomvelocity);
  Method("boomExplosion", &BulletController::boomExplosion);
}

void BulletController::Start() {
  engine::GameObject& go = gameObject();
  // The name must contain one of these parts before Start() runs; otherwise `kind_` keeps its
  // initial value.
  if (NameHas(go, "Leaser")) kind_ = Kind::Laser;
  else if (NameHas(go, "Fire_flame")) kind_ = Kind::Flame;
  else if (NameHas(go, "Boom")) kind_ = Kind::Bomb;

  if (engine::GameObject* s = go.FindChild("Sprite")) render = s->GetComponent<engine::SpriteRenderer>();
  if (!render) render = go.GetComponent<engine::SpriteRenderer>();
  rigid = go.GetComponent<engine::Rigidbody2D>();
  explodeParticle = go.GetComponent<engine::ParticleBurst>();
  camera_ = scenes().FindWithTag(Tags::MainCamera);

  if (kind_ == Kind::Laser || kind_ == Kind::Flame) Invoke(&BulletController::DestroyObject, kBeamSeconds);
  if (kind_ == Kind::Bomb) {
    // A bomb left alone rolls for 2 seconds, waits 1 and explodes for 1. One stopped by a side
    // strip at 0.5 explodes at 1.5 and is gone at 2.5.
    Invoke(&BulletController::StopBoomvelocity, kBombRollSeconds);
  } else if (auto* box = go.GetComponent<engine::BoxCollider2D>()) {
    // Everything but a bomb gets this size in place of the one it was built with.
    box->SetSize(kShotColliderSize);
  }

  PlayerController* player = GameManager::Instance().playerController.get();
  initVelocity = kind_ == Kind::Bomb ? kBombSpeed : kShotSpeed;
  if (player && player->isFlipped()) initVelocity = -initVelocity;
  if (rigid) rigid->SetVelocity({initVelocity, 0});
  isActive = true;
}

void BulletController::FixedUpdate() {
  if (!rigid) return;
  if (kind_ == Kind::Laser)
    if (PlayerController* player = GameManager::Instance().playerController.get()) {
      // Only x follows the player, and it changes sides when he turns; the height stays as it was.
      engine::Vec3 p = transform().position();
      float px = player->transform().position().x;
      transform().SetPosition({player->isFlipped() ? px - kLaserReach : px + kLaserReach, p.y, p.z});
    }
  if (kind_ == Kind::Laser || kind_ == Kind::Flame) {
    // Repeated each step, which also cancels the starting speed given in Start().
    rigid->SetVelocity({0, 0});
    return;
  }
  engine::Vec2 v = rigid->velocity();
  // The extra pull applies only on the way down, so a bounce keeps its full rise and then drops
  // faster.
  if (v.y < 0) {
    if (kind_ != Kind::Bomb) rigid->SetVelocity({v.x, v.y - kShotFallAcceleration});
    else if (!ForceBoomMovementstop) rigid->SetVelocity({v.x, v.y - kBombFallAcceleration});
  }
  // Bombs end by their fuse alone, so leaving the view does not remove them.
  if (kind_ == Kind::Bomb) return;

  // Without a burst this is true on the first step after Disable(), so the hidden shot does not
  // linger.
  bool effectEnded = particleStarted && !(explodeParticle && explodeParticle->isAlive());
  bool offView = false;
  if (engine::GameObject* cam = camera_.get())
    offView = std::fabs(transform().position().x - cam->transform().position().x) >
              GameManager::Instance().cameraWidth / 2;
  if (effectEnded || offView) {
    DestroyObject();
    return;
  }
  // A shot is never slowed on purpose, so less forward speed means that it hit something: at 25 to
  // the right, a wall leaves it below 25. `isActive` keeps the stopped shot from being disabled
  // again on each step.
  if (isActive) {
    float vx = rigid->velocity().x;
    if ((initVelocity > 0 && vx < initVelocity) || (initVelocity < 0 && vx > initVelocity)) Disable();
  }
}

void BulletController::OnCollisionEnter2D(engine::Collision2D& collision) {
  if (!rigid || kind_ == Kind::Laser || kind_ == Kind::Flame) return;
  engine::Vec2 v = rigid->velocity();
  if (kind_ == Kind::Bomb) {
    // A side strip lights the fuse. On other surfaces a rolling bomb bounces, and one already
    // stopped is held still.
    if (collision.gameObject().tag().find(Tags::PhysicsCollider) != std::string::npos) StopBoomvelocity();
    else if (ForceBoomMovementstop) rigid->SetVelocity({0, 0});
    else rigid->SetVelocity({v.x, kBounceSpeed});
    return;
  }
  rigid->SetVelocity({v.x, kBounceSpeed});
}

// Ends the projectile in the way its kind needs: beams ignore it and run out their second, and a
// bomb explodes without waiting for its fuse.
void BulletController::Disable() {
  switch (kind_) {
    case Kind::Laser:
    case Kind::Flame: return;
    case Kind::Bomb: boomExplosion(); return;
    case Kind::Shot: break;
  }
  if (render) render->color = {1, 1, 1, 0};
  isActive = false;
  if (rigid) {
    // A kinematic body ignores gravity and is not pushed by contacts, so the burst stays where the
    // shot ended.
    rigid->SetBodyType(engine::BodyType2D::Kinematic);
    rigid->SetVelocity({0, 0});
  }
  if (explodeParticle) explodeParticle->Play();
  // Set even when there is no burst, since FixedUpdate() waits for this flag before removing the
  // shot.
  particleStarted = true;
}

void BulletController::DestroyObject() { scenes().Destroy(&gameObject()); }

void BulletController::StopBoomvelocity() {
  // Once: a stopped bomb touching a wall again, or its own 2 s running out after it was
  // stopped, keeps the fuse already lit.
  if (ForceBoomMovementstop || exploded_) return;
  // Also ends the extra fall in FixedUpdate() and the bouncing on contact.
  ForceBoomMovementstop = true;
  if (rigid) rigid->SetVelocity({0, 0});
  Invoke(&BulletController::boomExplosion, kBombFuseSeconds);
}

void BulletController::boomExplosion() {
  // Once: an enemy touching the exploding bomb, or the fuse, does not start it again.
  if (exploded_) return;
  exploded_ = true;
  // An explosion through Disable() can come while the roll or fuse timer is still running; both
  // are dropped.
  CancelInvoke(&BulletController::StopBoomvelocity);
  CancelInvoke(&BulletController::boomExplosion);
  if (GameMusicManager* music = GameManager::Instance().MusicManager.get()) music->PlayExplosionSound();
  if (auto* anim = gameObject().GetComponentInChildren<engine::Animator>()) anim->Play("bombExposionAnimation");
  // The object stays for this second so that the animation can be seen.
  scenes().Destroy(&gameObject(), kExplosionSeconds);
}
