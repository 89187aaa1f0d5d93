#include "game/enemies/EnemyOctopus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/VariantSupport.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/state/Tags.h"

namespace {
constexpr float kSinkDamping = 0.9f;
/// The sideways drift while sinking: none to speak of, but the sign follows the player.
constexpr float kDrift = 0.000001f;
/// It may push off again after sinking this far (100 pixels at 64 to the unit).
constexpr float kSinkBeforeJump = 1.5625f;
/// The sideways reach is capped at this distance (500 pixels) and speed.
constexpr float kReach = 7.8125f;
constexpr float kMaxSideSpeed = 11;
constexpr float kJumpSpeed = 21;
constexpr float kTopOfWater = 0.75f;
}  // namespace

void EnemyOctopus::Start() {
  baseScript = gameObject().GetComponent<EnemyControllerBase>();
  rigid = gameObject().GetComponent<engine::Rigidbody2D>();
  engine::SpriteRenderer* r = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!r)
    if (engine::GameObject* s = gameObject().FindChild(ObjectNames::Sprite)) r = s->GetComponent<engine::SpriteRenderer>();
  render = r;
  orthographicSize_ = variant::OrthographicSize(variant::MainCamera(*this));
}

void EnemyOctopus::Update() {
  if (variant::TimeStopped(*this)) return;
  EnemyControllerBase* base = baseScript.get();
  engine::Rigidbody2D* rb = rigid.get();
  if (!base || !rb || base->lifes < 1 || !base->Started()) return;
  GameManager& gm = GameManager::Instance();
  if (!player) player = gm.player;
  engine::GameObject* target = player.get();
  if (!started) {
    started = true;
    rb->SetBodyType(engine::BodyType2D::Dynamic);
    return;
  }
  engine::Vec3 own = transform().position();
  engine::Vec2 v = rb->velocity();
  if (v.y < 0) {
    if (rising_) {
      rising_ = false;
      posFall = own.y;
      if (engine::SpriteRenderer* r = render.get()) r->SetSprite(spr1);
    }
    // The player facing left is turned half round about the vertical axis.
    bool playerFacesLeft = target && target->transform().rotation().y != 0;
    rb->SetVelocity({playerFacesLeft ? kDrift : -kDrift, kSinkDamping * v.y});
    if (posFall - own.y > kSinkBeforeJump) canJump = true;
  }
  if (!target) return;
  engine::Vec3 to = target->transform().position();
  const float ortho = orthographicSize_;
  bool belowPlayer = own.y < to.y && own.y < kTopOfWater * ortho && canJump;
  bool deepDown = own.y < -kTopOfWater * ortho;
  if (!belowPlayer && !deepDown) return;
  PlayerController* pc = gm.playerController.get();
  if (pc && pc->exitedBonus) return;
  Jump(own, to);
}

void EnemyOctopus::Jump(engine::Vec3 own, engine::Vec3 target) {
  float dx = std::min(std::fabs(target.x - own.x), kReach);
  float side = dx * kMaxSideSpeed / kReach;
  if (target.x <= own.x) side = -side;
  if (engine::Rigidbody2D* rb = rigid.get()) rb->SetVelocity({side, kJumpSpeed});
  if (engine::SpriteRenderer* r = render.get()) r->SetSprite(spr2);
  rising_ = true;
  canJump = false;
  // Drawn facing the way it pushes off.
  if (EnemyControllerBase* base = baseScript.get()) base->Flip(side < 0);
}
