#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

/// What every enemy shares: its lives and what a hit does, the start of movement when
/// it comes into view, walking and turning, shells (stun, kick, slide), the reactions to
/// other enemies, edge markers, traps, bumped blocks and the player's projectiles, the
/// walk, shot and death frames, firing, the death sequences with their score, and the
/// removal of the object.
///
/// The rules assume art drawn facing left: "flipped" (the sprite's flipX) means facing
/// right. Our art faces right, so every enemy template mirrors its "Sprite" child once;
/// `render` is that child's renderer. Variant components on the same object read
/// `started`, `lifes` and `paused` and call the operations below.
class EnemyControllerBase : public engine::Component {
 public:
  EnemyControllerBase();

  // --- Set by the template ---------------------------------------------------------
  float movementVelocity = 3.5f;
  /// Seconds per walk, shot and long-death frame; 0 or less stops the walk frames.
  float animationSpeed = 0.05f;
  float waitSecondsToAnimateDie = 1.0f;
  float dieFadeOutDuration = 1.0f;
  /// Added to the placement height by the level builder.
  float adjustYPos = 0;
  /// Delay between coming into view and starting to walk.
  float movemeneDelay = 0;
  int lifes = 1;
  bool collidesWithOtherEnemies = true;
  bool animateWhenDecreaseLife = false;
  bool decreaseLifeWhenCollidedWithPlayer = false;
  bool dontDestroyWhenDie = false;
  bool isKillable = true;
  bool isKillableByStomp = true;
  bool isKillableByBullet = true;
  bool isKillableWhenPlayerProtectedByStar = true;
  bool startWalkAfterCreate = true;
  bool isBoss = false;
  bool firstBulletKill = true;
  bool flipAfterDieByBullet = true;
  bool DestroyImmediatelyAfterDie = false;
  bool canSlide = false;
  int pauseEnemyWhenLifesCount = 0;
  bool isKinematic = false;
  bool canShot = false;
  int shotCount = 1;
  int shotOnFrame = -1;
  bool fallDownAfterDie = false;
  int shotEveryLoopCount = -1;
  engine::Vec2 spawnBulletAtPosition;
  std::vector<engine::Sprite> walkSprites;
  /// For a shell enemy the first one is the shell.
  std::vector<engine::Sprite> dieSprites;
  std::vector<engine::Sprite> ShotSprites;
  std::string BulletPrefab;
  /// DisableEnemy on a living enemy counts a kill (an outright kill by a projectile);
  /// kinds that fly off unharmed clear it.
  bool removedAliveIsKill = true;

  void Start() override;
  void FixedUpdate() override;

  // --- Queries ----------------------------------------------------------------------
  bool isDead() const { return lifes < 1; }
  bool isPaused() const { return paused; }
  void setPaused(bool pause) { paused = pause; }
  bool isFlipped() const;
  bool GetSliding() const { return isSliding; }
  bool GetProtected() const { return isProtected; }
  bool Started() const { return started; }
  /// (∓speed, 0): towards −x for an unrotated enemy; `flip` negates it once more.
  engine::Vec2 GetVelocity(bool flip) const;
  /// Within 0.55 camera widths of the main camera's x.
  bool InView() const;

  // --- Lives and deaths ---------------------------------------------------------------
  void DecreaseLife();
  void DecreaseLifeToZero();
  void IncreaseLife();
  void Die();
  /// The upside-down pop-and-fall death (projectiles, traps, bumps, shells, the star).
  void DieFlipVertical(bool DontUseDefaultSound);
  void DisableEnemy();

  // --- Movement -------------------------------------------------------------------------
  void StopMovement();
  void ResumeMovement();
  void ResumeMovementInvoke();
  void ResetRigid();
  void BeginWalk();
  void StartWalk();
  void Flip();
  void Flip(bool GoLeft);
  void Slide(bool left);

  // --- Frames and firing ------------------------------------------------------------
  void WalkAnimation();
  void ShotAnimation();
  void InstatiateBullet();
  void DieAnimation(bool fadeOut);
  engine::Routine DieAnimationLong(bool fadeOut);
  void DieAnimationFallDown();
  engine::Routine FadeOut();
  /// The hit blink: eight fades of 0.1 s, protected meanwhile.
  void DecreaseLifeAnimation(int i);
  void DisableFlamedEffect();
  void DisableRandomColorsEffect();

  // --- Contacts (from EnemyTriggerController) -----------------------------------------
  void TriggerEnter2D(engine::Collider2D& other);
  void TriggerStay2D(engine::Collider2D& other);

 private:
  int DeathScore() const { return isBoss ? 7000 : 100; }
  void AwardScore();
  void ShowSprite(const engine::Sprite& s);
  void SetColliderTrigger(bool trigger);
  /// Counts the death in GameManager::kills once, whatever path it takes.
  void CountKill();

  bool isWalkable = false;
  int walkLoopsCount = 0;
  bool started = false;
  float slideVelocity = 19;
  float increaseLifeTime = 5;
  engine::Rigidbody2D* rigid = nullptr;
  engine::SpriteRenderer* render = nullptr;
  engine::BoxCollider2D* coll = nullptr;
  int currentFrame = 0;
  bool isSliding = false;
  bool paused = false;
  bool isProtected = false;
  int shotCountDone = 0;
  bool ActiveRandomColorsEffect = false;

  engine::Handle<engine::GameObject> camera_;
  engine::Handle<engine::GameObject> flamed_;
  bool killCounted_ = false;
};
