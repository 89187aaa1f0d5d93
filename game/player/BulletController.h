#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class GameObject;
class ParticleBurst;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

/// A projectile of the player: the basic shot, the laser ("Leaser"), the flame
/// ("Fire_flame") or the bomb ("Boom"), told apart by its object's name. It flies in the
/// way the player faces, bounces, detonates (the bomb) and removes itself. Enemies spend
/// an active one on contact (`Disable`).
///
/// - Basic shot: flies at 25 units/s, bounces on what it hits; slowed by an obstacle or
///   spent on an enemy it turns invisible, plays its hit effect and goes when the
///   effect has ended; it also goes half a camera width beyond the view.
/// - Laser and flame: stand still for exactly 1 s (the laser keeps in front of the
///   player); a hit does not spend them.
/// - Bomb: rolls at 5 units/s bouncing on floors; after 2 s, on touching a collider
///   tagged "PhysicsCollider" (the side of a wall) it stops, and explodes 1 s later; a
///   hit explodes it at once. The explosion plays for 1 s, then the bomb goes.
class BulletController : public engine::Component {
 public:
  BulletController();

  bool isActive = true;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;

  /// A hit: the basic shot is spent, the bomb explodes, the laser and flame go on.
  void Disable();
  void DestroyObject();
  void StopBoomvelocity();
  void boomExplosion();

  bool isLaser() const { return kind_ == Kind::Laser; }
  bool isFlame() const { return kind_ == Kind::Flame; }
  bool isBomb() const { return kind_ == Kind::Bomb; }
  bool isStopped() const { return ForceBoomMovementstop; }
  bool hasExploded() const { return exploded_; }

 private:
  enum class Kind { Shot, Laser, Flame, Bomb };
  Kind kind_ = Kind::Shot;
  engine::Rigidbody2D* rigid = nullptr;
  float initVelocity = 0;
  engine::ParticleBurst* explodeParticle = nullptr;
  bool particleStarted = false;
  engine::SpriteRenderer* render = nullptr;
  bool ForceBoomMovementstop = false;
  bool exploded_ = false;
  engine::Handle<engine::GameObject> camera_;
};
