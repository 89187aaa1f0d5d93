/*
 * Runs one enemy from standing idle, through walking, firing and being hit, to its removal.
 * Physics steps poll for the camera; once it is near, BeginWalk sets `started`, and from then on
 * delayed calls drive the frames while contacts and FixedUpdate turn the enemy round. Hits lead to
 * a blink, a stun, or a death through Die or DieFlipVertical. `lifes`, `paused` and `isSliding`
 * decide which contacts count. StopMovement, Slide, BeginWalk and DieFlipVertical cancel every
 * pending delayed call, so whatever must happen later has to be scheduled after them.
 */
#include "game/enemies/EnemyControllerBase.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ColorTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/player/BulletController.h"
#include "game/state/GameManager.h"
#include "game/state/Tags.h"
#include "game/ui/ScoreChanges.h"

using engine::BodyType2D;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

/// An enemy within this many camera widths of the camera's x is in view.
constexpr float kViewWidths = 0.55f;
/// Enemies that leave the level downwards are removed here.
constexpr float kRemoveBelowY = -14;
constexpr float kBlinkStepSeconds = 0.1f;
// Keep this even: odd steps fade back to full opacity, so the last one, step 7, leaves the sprite
// opaque.
constexpr int kBlinkSteps = 8;
constexpr float kHitEffectSeconds = 2;
constexpr Vec2 kPopImpulse{4, 10};
/// A dead shell sinks through the floor at this speed.
constexpr float kShellSinkSpeed = -15;

// Can be null, so callers test it before playing a clip.
GameMusicManager* Music() { return GameManager::Instance().MusicManager.get(); }

bool NameHas(const engine::GameObject& go, const char* part) { return go.name().find(part) != std::string::npos; }

}  // namespace

// The list holds exactly the methods this class passes to Invoke or to TweenCallback::To; extend
// it along with any new delayed call.
EnemyControllerBase::EnemyControllerBase() {
  Method("BeginWalk", &EnemyControllerBase::BeginWalk);
  Method("WalkAnimation", &EnemyControllerBase::WalkAnimation);
  Method("ShotAnimation", &EnemyControllerBase::ShotAnimation);
  Method("InstatiateBullet", &EnemyControllerBase::InstatiateBullet);
  Method("ResumeMovement", &EnemyControllerBase::ResumeMovement);
  Method("DisableRandomColorsEffect", &EnemyControllerBase::DisableRandomColorsEffect);
  Method("DisableFlamedEffect", &EnemyControllerBase::DisableFlamedEffect);
  Method("DecreaseLifeAnimation", &EnemyControllerBase::DecreaseLifeAnimation);
  Method("DisableEnemy", &EnemyControllerBase::DisableEnemy);
}

// --- First frame and physics step ----------------------------------------------------------

void EnemyControllerBase::Start() {
  engine::GameObject& go = gameObject();
  rigid = go.GetComponent<engine::Rigidbody2D>();
  coll = go.GetComponent<engine::BoxCollider2D>();
  // The sprite the rules flip and colour: on the object, or on its "Sprite" child.
  render = go.GetComponent<engine::SpriteRenderer>();
  if (!render)
    if (engine::GameObject* s = go.FindChild(ObjectNames::Sprite)) render = s->GetComponent<engine::SpriteRenderer>();
  // Without this child the handle stays empty and a flame hit shows no burning effect.
  if (engine::GameObject* f = go.FindChild(ObjectNames::Flamed)) flamed_ = f;
  camera_ = scenes().FindWithTag(Tags::MainCamera);
  isWalkable = !walkSprites.empty();
  // The body type also decides contacts: TriggerEnter2D tests it before turning at enemies and
  // markers or dying on a bumped block.
  if (isKinematic && rigid) rigid->SetBodyType(BodyType2D::Kinematic);
  // Stays true until StartWalk gives a horizontal speed, so an enemy that never walks neither
  // turns at walls nor reacts in TriggerEnter2D.
  paused = true;
  // A negative setting means the last shot frame: with 4 shot sprites it becomes 3.
  if (canShot && shotOnFrame < 0) shotOnFrame = static_cast<int>(ShotSprites.size()) - 1;
}

// Compares horizontal distance only. With a camera width of 20 the limit is 0.55 * 20 = 11 units
// to either side. Without a camera nothing is in view, so the enemy does not start.
bool EnemyControllerBase::InView() const {
  const engine::GameObject* cam = camera_.get();
  if (!cam) return false;
  float dx = std::fabs(cam->transform().position().x - transform().position().x);
  return dx <= kViewWidths * GameManager::Instance().cameraWidth;
}

void EnemyControllerBase::FixedUpdate() {
  if (ActiveRandomColorsEffect && render) {
    auto byte = [this] { return static_cast<float>(random().Range(0, 255)) / 255.0f; };
    float r = byte(), g = byte(), b = byte();
    render->color = {r, g, b, 1};
  }
  if (!started) {
    // Scheduled again on every step in view; BeginWalk cancels the rest, so walking
    // begins `movemeneDelay` after the first step in view.
    if (!isDead() && InView()) Invoke(&EnemyControllerBase::BeginWalk, movemeneDelay);
    // An enemy killed before it started still leaves the level downwards.
    if (isDead() && transform().position().y <= kRemoveBelowY) DisableEnemy();
    return;
  }
  if (lifes > 0 && !paused && isWalkable && startWalkAfterCreate && rigid) {
    Vec2 v = rigid->velocity();
    // True whenever there is no horizontal speed, so also while dropping straight down: (0, -5)
    // gives 0 / 5 = 0. Testing `len` first avoids 0 / 0, which is NaN and would compare unequal to
    // 0.
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    // Stopped by a wall: turn round.
    if (len == 0 || v.x / len == 0) {
      Flip();
      if (isSliding && InView())
        if (GameMusicManager* m = Music()) m->PlayClip(m->slidingEnemyBounceClip);
    }
  }
  // The end of the road for bodies that die by falling: their colliders are triggers by then, so
  // no floor stops them before this height.
  if (transform().position().y <= kRemoveBelowY) DisableEnemy();
}

// --- Queries -------------------------------------------------------------------------------

bool EnemyControllerBase::isFlipped() const { return render && render->flipX; }

// Direction comes from the object's rotation about y, not from flipX. At speed 3.5 an unrotated
// enemy gets (-3.5, 0), and (3.5, 0) with `flip`.
Vec2 EnemyControllerBase::GetVelocity(bool flip) const {
  float speed = isSliding ? slideVelocity : movementVelocity;
  float x = transform().rotation().y == 0 ? -speed : speed;
  return {flip ? -x : x, 0};
}

// --- Starting and walking ------------------------------------------------------------------

void EnemyControllerBase::BeginWalk() {
  if (isDead()) return;
  started = true;
  // Must come before StartWalk, which schedules the next walk frame; cancelling afterwards would
  // freeze the animation.
  CancelInvoke();
  StartWalk();
}

void EnemyControllerBase::StartWalk() {
  if (!isWalkable || !rigid) return;
  Vec2 v = GetVelocity(false);
  rigid->SetVelocity(v);
  // An enemy with speed 0 stays paused; otherwise FixedUpdate would take it for blocked and turn
  // it on every step.
  if (v.x != 0) paused = false;
  WalkAnimation();
}

// Reads the facing before changing it, then sends the enemy the other way: facing left at speed
// 3.5, it ends with flipX set and x velocity +3.5. The vertical speed is kept so that a fall goes
// on undisturbed.
void EnemyControllerBase::Flip() {
  float speed = isSliding ? slideVelocity : movementVelocity;
  Vec2 v = rigid ? rigid->velocity() : Vec2{};
  bool flipped = isFlipped();
  if (render) render->flipX = !flipped;
  if (rigid) rigid->SetVelocity({flipped ? -speed : speed, v.y});
}

// Sets the picture's facing outright instead of toggling it, and leaves the velocity to the
// caller.
void EnemyControllerBase::Flip(bool GoLeft) {
  if (render) render->flipX = !GoLeft;
}

void EnemyControllerBase::Slide(bool left) {
  paused = false;
  // Drops a pending ResumeMovement, which would otherwise give back a life and restart the walk
  // frames in the middle of the slide.
  CancelInvoke();
  // StopMovement left the body kinematic and without gravity; the shell needs both back, and a
  // solid collider, before it gets its speed.
  ResetRigid();
  isSliding = true;
  Flip(left);
  if (rigid) rigid->SetVelocity({left ? -slideVelocity : slideVelocity, 0});
}

// Freezes the enemy in place, whatever it was doing. Callers that want something to follow, such
// as the end of a stun or a death routine, start it after this call.
void EnemyControllerBase::StopMovement() {
  scenes().tweens().Stop(gameObject());
  isSliding = false;
  paused = true;
  if (rigid) {
    rigid->SetGravityScale(0);
    rigid->SetVelocity({0, 0});
    rigid->SetBodyType(BodyType2D::Kinematic);
  }
  CancelInvoke();
}

// Undoes the body changes of StopMovement and makes the collider solid again; it sets no velocity.
void EnemyControllerBase::ResetRigid() {
  if (rigid) {
    rigid->SetBodyType(BodyType2D::Dynamic);
    rigid->SetGravityScale(1);
  }
  SetColliderTrigger(false);
}

void EnemyControllerBase::ResumeMovement() {
  paused = false;
  // For example, with 2 lives and a stun at 1, a hit leaves 1 and waking up restores 2, so the
  // next hit stuns again.
  lifes += 1;  // the stun's cost is given back
  ResetRigid();
  StartWalk();
}

void EnemyControllerBase::ResumeMovementInvoke() { Invoke(&EnemyControllerBase::ResumeMovement, increaseLifeTime); }

// --- Contacts -----------------------------------------------------------------------------

void EnemyControllerBase::TriggerEnter2D(engine::Collider2D& other) {
  if (lifes < 1 || paused) return;
  engine::GameObject& go = other.gameObject();
  if (isSliding) {
    // While sliding, only traps matter here; meetings with other enemies are settled in
    // TriggerStay2D.
    if (go.CompareTag(Tags::Trap)) DieFlipVertical(false);
    return;
  }
  if (go.CompareTag(Tags::Enemy) && collidesWithOtherEnemies) {
    auto* e = go.GetComponent<EnemyControllerBase>();
    // Turns this enemy only. A sliding shell is no reason to turn, since its own TriggerStay2D
    // handles the meeting.
    if (e && e->lifes >= 1 && e->collidesWithOtherEnemies && !e->isSliding && rigid && !rigid->isKinematic()) Flip();
    return;
  }
  if (go.CompareTag(Tags::EnemyObstacle)) {
    // Vertical speed must be exactly 0, so a marker touched during a fall or leap is ignored.
    // Kinematic enemies pass markers, bosses excepted.
    if (rigid && rigid->velocity().y == 0 && (rigid->bodyType() == BodyType2D::Dynamic || isBoss)) Flip();
    return;
  }
  if (go.CompareTag(Tags::BlockTrigger) && rigid && !rigid->isKinematic()) DieFlipVertical(false);
}

void EnemyControllerBase::TriggerStay2D(engine::Collider2D& other) {
  if (lifes < 1) return;
  engine::GameObject& go = other.gameObject();
  // A sliding shell kills what it meets, or dies on what it cannot kill.
  if (isSliding && go.CompareTag(Tags::Enemy) && collidesWithOtherEnemies) {
    auto* e = go.GetComponent<EnemyControllerBase>();
    if (e && e->lifes >= 1 && e->collidesWithOtherEnemies) {
      // Two sliding shells destroy each other. A shell that meets an enemy it cannot kill dies
      // alone.
      if (e->isSliding) {
        e->DieFlipVertical(false);
        DieFlipVertical(false);
      } else if (e->isKillable) {
        e->DieFlipVertical(false);
      } else {
        DieFlipVertical(false);
      }
    }
  }
  if (lifes < 1 || !go.CompareTag(Tags::Bullet)) return;
  auto* bullet = go.GetComponent<BulletController>();
  if (!bullet || !bullet->isActive) return;
  if (!isProtected && isKillable && isKillableByBullet) {
    bool flame = NameHas(go, "Fire_flame");
    if (NameHas(go, "Leaser")) {
      // FixedUpdate recolours the sprite on each step while this is set.
      ActiveRandomColorsEffect = true;
      Invoke(&EnemyControllerBase::DisableRandomColorsEffect, kHitEffectSeconds);
    }
    if (flame)
      if (engine::GameObject* f = flamed_.get()) {
        if (GameMusicManager* m = Music()) m->PlayClip(m->__firespell);
        if (render) render->color = {0, 0, 0, 1};
        f->transform().SetLocalScale({4, 4, 4});
        Invoke(&EnemyControllerBase::DisableFlamedEffect, kHitEffectSeconds);
      }
    if (DestroyImmediatelyAfterDie) {
      // Skips the score and leaves `lifes` as it was; DisableEnemy counts the kill if
      // `removedAliveIsKill` is set.
      DisableEnemy();
    } else if (firstBulletKill) {
      if (flipAfterDieByBullet) {
        // A flame passes true, which keeps the usual death clip from playing on top of the fire
        // sound.
        DieFlipVertical(flame);
      } else {
        // Die does not change `lifes`, so it has to be 0 beforehand or isDead would still answer
        // false.
        lifes = 0;
        Die();
      }
    } else {
      DecreaseLife();
    }
  }
  // Spent on every living enemy it touches, also when it does no harm.
  bullet->Disable();
}

// --- Lives ---------------------------------------------------------------------------------

void EnemyControllerBase::DecreaseLife() {
  // Death is tested before the stun, so the default `pauseEnemyWhenLifesCount` of 0 means no stun
  // at all. With 3 lives and a value of 1, the first hit may blink, the second stuns and a third
  // during the stun kills.
  lifes -= 1;
  if (lifes <= 0) {
    Die();
  } else if (lifes == pauseEnemyWhenLifesCount) {
    StopMovement();  // stunned
    if (dieSprites.size() == 1) ShowSprite(dieSprites[0]);
    ResumeMovementInvoke();
  } else if (animateWhenDecreaseLife) {
    DecreaseLifeAnimation(0);
  }
}

void EnemyControllerBase::DecreaseLifeToZero() {
  lifes = 0;
  Die();
}

void EnemyControllerBase::IncreaseLife() { lifes += 1; }

// Each fade's completion calls this again with the next `i`: even steps go to 0.4, odd ones to 1.
// Step 8 starts no fade and only lifts the protection, 0.8 s after the hit.
void EnemyControllerBase::DecreaseLifeAnimation(int i) {
  if (i == 0) isProtected = true;
  if (i >= kBlinkSteps) {
    isProtected = false;
    return;
  }
  engine::TweenParams p;
  p.time = kBlinkStepSeconds;
  p.onComplete = engine::TweenCallback::To(*this, &EnemyControllerBase::DecreaseLifeAnimation, i + 1);
  engine::FadeTo(scenes().tweens(), gameObject(), i % 2 == 0 ? 0.4f : 1.0f, std::move(p));
}

// --- Deaths --------------------------------------------------------------------------------

void EnemyControllerBase::CountKill() {
  // DieFlipVertical can go on into Die, and both count; the flag keeps that to one kill.
  if (killCounted_) return;
  killCounted_ = true;
  GameManager::Instance().kills += 1;
}

void EnemyControllerBase::AwardScore() { AddScore(DeathScore()); }

void EnemyControllerBase::SetColliderTrigger(bool trigger) {
  if (coll) coll->SetTrigger(trigger);
}

void EnemyControllerBase::ShowSprite(const engine::Sprite& s) {
  if (render) render->SetSprite(s);
}

void EnemyControllerBase::Die() {
  CountKill();
  if (canSlide) {
    CancelInvoke();
    // Leaves the body kinematic, so gravity does not add to the sinking speed set below. From y =
    // 1 the shell covers 15 units at 15 a second and reaches the removal height after about 1 s.
    StopMovement();
    SetColliderTrigger(true);
    DieAnimationFallDown();  // no score on this path
    return;
  }
  StopMovement();
  if (fallDownAfterDie) {
    DieAnimation(false);
    SetColliderTrigger(true);
    if (rigid) {
      // StopMovement has just switched gravity off; it comes back here so that the body drops
      // through the floor, its collider now being a trigger.
      rigid->SetBodyType(BodyType2D::Dynamic);
      rigid->SetGravityScale(1);
    }
  } else {
    SetColliderTrigger(true);
    DieAnimation(true);
  }
}

void EnemyControllerBase::DieAnimationFallDown() {
  if (!dieSprites.empty()) ShowSprite(dieSprites[0]);
  if (rigid) rigid->SetVelocity({0, kShellSinkSpeed});
}

// With two or more death sprites the long animation takes over and `fadeOut` has no effect. With
// one or none, the enemy fades if asked to, or keeps falling until FixedUpdate removes it.
void EnemyControllerBase::DieAnimation(bool fadeOut) {
  AwardScore();
  if (dieSprites.size() > 1) {
    StartRoutine(DieAnimationLong(fadeOut));
    return;
  }
  if (!dieSprites.empty()) ShowSprite(dieSprites[0]);
  if (gameObject().activeInHierarchy() && fadeOut) StartRoutine(FadeOut());
}

engine::Routine EnemyControllerBase::DieAnimationLong(bool) {
  // The loop holds its place in `dieSprites` across the waits, so the list must not change while
  // this runs. Five sprites at 0.05 s take 0.25 s.
  for (const engine::Sprite& s : dieSprites) {
    ShowSprite(s);
    co_await engine::WaitSeconds(animationSpeed);
  }
  if (!dontDestroyWhenDie) {
    DisableEnemy();
  } else if (isBoss) {
    // A beaten boss stays, since it ends the level, but it has no picture of its own
    // death: left alone it stood on in its hit pose, or hung in the air where a leap
    // ended. It fades away where it is instead.
    co_await engine::WaitSeconds(waitSecondsToAnimateDie);
    // No completion callback: the boss turns invisible but its object stays, so its other
    // components keep running.
    engine::TweenParams p;
    p.time = dieFadeOutDuration;
    engine::FadeTo(scenes().tweens(), gameObject(), 0, std::move(p));
  }
}

// With the default times the enemy is removed 2 s after its death: 1 s of waiting, then 1 s of
// fading.
engine::Routine EnemyControllerBase::FadeOut() {
  co_await engine::WaitSeconds(waitSecondsToAnimateDie);
  engine::TweenParams p;
  p.time = dieFadeOutDuration;
  p.onComplete = engine::TweenCallback::To(*this, &EnemyControllerBase::DisableEnemy);
  engine::FadeTo(scenes().tweens(), gameObject(), 0, std::move(p));
}

void EnemyControllerBase::DieFlipVertical(bool DontUseDefaultSound) {
  CountKill();
  if (InView() && !DontUseDefaultSound)
    if (GameMusicManager* m = Music()) m->PlayClip(m->enemyDeadClip);
  if (flipAfterDieByBullet) {
    scenes().tweens().Stop(gameObject());
    lifes = 0;
    CancelInvoke();
    if (rigid) {
      rigid->SetGravityScale(1);
      // An impulse moves only a dynamic body, and the enemy may be kinematic from a stun or by its
      // template.
      rigid->SetBodyType(BodyType2D::Dynamic);
    }
    SetColliderTrigger(true);
    if (render) render->flipY = true;
    // Clears the walking or sliding speed so that the pop below starts from rest and looks the
    // same for each death.
    if (rigid) rigid->SetVelocity({0, 0});
    if (canSlide && !dieSprites.empty()) ShowSprite(dieSprites[0]);
    // Up and away from the way it faces; it falls out of the level.
    if (rigid) rigid->AddForce({isFlipped() ? -kPopImpulse.x : kPopImpulse.x, kPopImpulse.y}, engine::ForceMode2D::Impulse);
  } else if (DestroyImmediatelyAfterDie) {
    DisableEnemy();
  } else {
    lifes = 0;
    Die();  // without canSlide this awards the points once more below
  }
  AwardScore();
}

void EnemyControllerBase::DisableEnemy() {
  // Removed alive above the removal line: killed outright. Fallen out of the level: not.
  if (removedAliveIsKill && !isDead() && transform().position().y > kRemoveBelowY) CountKill();
  // Deactivated first, so it stops showing and colliding without waiting for the destruction.
  gameObject().SetActive(false);
  scenes().Destroy(&gameObject());
}

// --- Frames and firing ----------------------------------------------------------------------

void EnemyControllerBase::WalkAnimation() {
  if (animationSpeed <= 0 || walkSprites.empty()) return;
  int n = static_cast<int>(walkSprites.size());
  // Advances before showing, so a walk of several frames begins with index 1 and reaches index 0
  // after the first wrap.
  currentFrame = (currentFrame + 1) % n;
  ShowSprite(walkSprites[static_cast<std::size_t>(currentFrame)]);
  if (canShot && shotEveryLoopCount >= 1 && currentFrame == n - 1) {
    // The count starts at 0 but later cycles through 1 to `shotEveryLoopCount`. With a value of 2
    // the loop ends see 0, 1, 2, 1, 2, so the first shot comes after three loops and later ones
    // after every two.
    if (walkLoopsCount == shotEveryLoopCount) {
      CancelInvoke(&EnemyControllerBase::WalkAnimation);
      Invoke(&EnemyControllerBase::ShotAnimation, animationSpeed);
    } else {
      Invoke(&EnemyControllerBase::WalkAnimation, animationSpeed);
    }
    walkLoopsCount = walkLoopsCount % shotEveryLoopCount + 1;
    return;
  }
  Invoke(&EnemyControllerBase::WalkAnimation, animationSpeed);
}

void EnemyControllerBase::ShotAnimation() {
  if (ShotSprites.empty()) return;
  int n = static_cast<int>(ShotSprites.size());
  // `currentFrame` is shared with the walk: coming from the last of 4 walk frames, 4 shot sprites
  // start at (3 + 1) % 4 = 0.
  currentFrame = (currentFrame + 1) % n;
  ShowSprite(ShotSprites[static_cast<std::size_t>(currentFrame)]);
  // The bullet appears one frame time after this picture does.
  if (currentFrame == shotOnFrame) Invoke(&EnemyControllerBase::InstatiateBullet, animationSpeed);
  if (currentFrame == n - 1) {
    shotCountDone += 1;
    // Cancels this method alone; cancelling everything would also drop the bullet just scheduled
    // when the firing frame is the last one.
    CancelInvoke(&EnemyControllerBase::ShotAnimation);
    currentFrame = 0;
    // The shot frames repeat until `shotCount` rounds are done, then walking frames resume. The
    // body's velocity is not touched during the shots.
    if (shotCountDone == shotCount) {
      shotCountDone = 0;
      Invoke(&EnemyControllerBase::WalkAnimation, animationSpeed);
    } else {
      Invoke(&EnemyControllerBase::ShotAnimation, animationSpeed);
    }
    return;
  }
  Invoke(&EnemyControllerBase::ShotAnimation, animationSpeed);
}

void EnemyControllerBase::InstatiateBullet() {
  if (BulletPrefab.empty()) return;
  Vec3 p = transform().position();
  // The offset is not mirrored when the enemy faces right.
  scenes().templates().Instantiate(gameObject().scene(), BulletPrefab,
                                   {p.x + spawnBulletAtPosition.x, p.y + spawnBulletAtPosition.y, 0});
}

void EnemyControllerBase::DisableRandomColorsEffect() {
  // Cleared along with the colour, since the next FixedUpdate would otherwise tint the sprite
  // again.
  ActiveRandomColorsEffect = false;
  if (render) render->color = Color::White();
}

void EnemyControllerBase::DisableFlamedEffect() {
  if (render) render->color = Color::White();
  // The flame child is hidden by scaling it to nothing; a flame hit shows it by setting the scale
  // to 4.
  if (engine::GameObject* f = flamed_.get()) f->transform().SetLocalScale({0, 0, 0});
}
