// What the player's sensors touch: ground contacts from the feet, body contacts, and
// the size and protection states they drive.
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ColorTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/camera/GameBackground.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "game/state/Tags.h"
#include "game/ui/ScoreChanges.h"

using engine::Collider2D;
using engine::Color;

namespace {

/// The small hop when running fast off an edge.
constexpr float kRunOffEdgeHop = 3.8f;
constexpr float kBlinkStepSeconds = 0.1f;
constexpr float kStarStepSeconds = 0.15f;
constexpr Color kStarColour{1, 0, 1, 1};  // magenta
/// The grow and shrink animation: five phases of `growAnimationDelay`.
constexpr int kGrowPhases = 5;

// Tween names on the player: ending a protection stops only its own tweens.
constexpr const char* kBlinkTween = "blink";
constexpr const char* kStarTween = "star";

}  // namespace

// --- Ground contacts -------------------------------------------------------------------

void PlayerController::TriggerEnter2DPlayerFeet(Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::Physics)) return;
  if (levelFinished || isDead) return;
  bool landing = feetContact == 0;
  feetContact += 1;
  if (landing) {
    if (walkActivated) {
      WalkAnimation();
    } else {
      if (rigid) rigid->SetVelocity({0, rigid->velocity().y});
      setRendererSprite(idleFrames, 0);
    }
  }
  if (isSwimming) {
    moveVelocity = moveVelocitySwimSlow;
    ChangeVelocity();
  }
}

void PlayerController::TriggerStay2DPlayerFeet(Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::Physics)) return;
  if (isDead || isEnteringBonus) return;
  // A contact that a destroyed block took away while another still holds the feet.
  if (feetContact == 0) feetContact = 1;
}

void PlayerController::TriggerExit2DPlayerFeet(Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::Physics)) return;
  if (isDead || isEnteringBonus) return;
  DecreaseFeetContact();
  if (isSwimming) {
    moveVelocity = moveVelocitySwimFast;
    ChangeVelocity();
  }
}

void PlayerController::IncreaseFeetContact() { feetContact += 1; }

void PlayerController::DecreaseFeetContact() {
  if (feetContact >= 1) feetContact -= 1;
  if (feetContact != 0) return;
  CancelInvoke(&PlayerController::WalkAnimation);
  SetJumpFrame();
  // Running fast off an edge gives a small hop; walking off does not.
  if (rigid && moveVelocity == moveVelocityFast && rigid->velocity().y <= 0)
    rigid->SetVelocity({rigid->velocity().x, kRunOffEdgeHop});
}

// --- Body contacts -------------------------------------------------------------------------

void PlayerController::TriggerEnter2D(Collider2D& other) {
  if (isDead) return;
  engine::GameObject& go = other.gameObject();
  // A pick-up already taken this frame (two sensors, two steps) is gone.
  if (go.isDestroyPending()) return;
  GameManager& gm = GameManager::Instance();
  // The first matching tag is handled.
  if (go.CompareTag(Tags::Enemy)) {
    EnemyContact(go);
  } else if (go.CompareTag(Tags::Diamond)) {
    AddScore(350);
    if (DiamondClip && context().audio) context().audio->PlayOneShot(DiamondClip);
    scenes().Destroy(&go);
  } else if (go.CompareTag(Tags::Mushroom)) {
    AddScore(100);
    scenes().Destroy(&go);
    IncreaseLife();
  } else if (go.CompareTag(Tags::Shield)) {
    AddScore(250);  // the protection itself is bought in the store
    scenes().Destroy(&go);
  } else if (go.CompareTag(Tags::Coin)) {
    if (GameMusicManager* music = gm.MusicManager.get()) music->PlayCoinSound();
    AddCoins(1);
    AddScore(50);
    scenes().Destroy(&go);
  } else if (go.CompareTag(Tags::Trap)) {
    collidesWithTrap = true;  // the physics step does the harm
  } else if (go.CompareTag(Tags::Checkpoint)) {
    CheckpointContact(go);
  } else if (go.CompareTag(Tags::BonusEnter)) {
    collidesWithBonusEnter = true;
    bonusEnterXPos = other.worldCenter().x;  // the pipe's middle, whatever the trigger's offset
  } else if (go.CompareTag(Tags::BonusExit)) {
    collidesWithBonusExit = true;
    bonusEnterXPos = other.worldCenter().x;
  } else if (go.CompareTag(Tags::BonusCloudsExit)) {
    CloudsExitContact();
  } else if (go.CompareTag(Tags::BonusBaloon)) {
    BaloonContact(go);
  } else if (go.CompareTag(Tags::FinishFlag)) {
    FinishFlagContact(go);
  }
}

void PlayerController::TriggerExit2D(Collider2D& other) {
  // Also while dead.
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag(Tags::Trap)) collidesWithTrap = false;
  else if (go.CompareTag(Tags::BonusEnter)) collidesWithBonusEnter = false;
  else if (go.CompareTag(Tags::BonusExit)) collidesWithBonusExit = false;
}

void PlayerController::EnemyContact(engine::GameObject& enemy) {
  EnemyControllerBase* e = enemy.GetComponent<EnemyControllerBase>();
  if (!e) return;
  // The enemy's own cost of hurting (or touching) the player.
  auto enemyPays = [e] {
    if (!e->decreaseLifeWhenCollidedWithPlayer) return;
    if (e->DestroyImmediatelyAfterDie) e->DisableEnemy();
    else e->DecreaseLife();
  };
  if (isProtectedByStar) {
    if (e->isDead()) return;
    enemyPays();
    if (e->isKillableWhenPlayerProtectedByStar) {
      if (e->isBoss) e->DecreaseLife();
      else e->DieFlipVertical(false);
    }
    return;
  }
  if (e->isDead() || e->GetProtected()) return;
  // A resting shell is kicked away from the player.
  bool kickLeft = transform().position().x >= enemy.transform().position().x;
  // Contacts are reported after the step in which the overlap began: a fall that the
  // ground ended in that same step is still the fall that met the enemy.
  bool falling = isFalling() || stepStartVelocityY_ < 0;
  if (falling && isOverOtherObject(enemy)) {
    if (e->canSlide && e->isPaused()) {
      e->Slide(kickLeft);
      JumpEnemy();
    } else if (e->canSlide && e->GetSliding()) {
      e->StopMovement();
      e->ResumeMovementInvoke();
      JumpEnemy();
    } else if (e->isKillable && e->isKillableByStomp) {
      JumpEnemy();
      e->DecreaseLife();
    } else {
      // Landing on what cannot be stomped hurts, also while blinking.
      if (e->decreaseLifeWhenCollidedWithPlayer) e->DecreaseLife();
      DecreaseLife();
    }
    return;
  }
  if (e->canSlide && e->isPaused()) {
    if (GameMusicManager* music = GameManager::Instance().MusicManager.get()) music->PlayEnemyStompSound();
    e->Slide(kickLeft);
    return;
  }
  if (isProtected) return;
  enemyPays();
  DecreaseLife();
}

void PlayerController::CheckpointContact(engine::GameObject& checkpoint) {
  GameManager& gm = GameManager::Instance();
  engine::Vec3 p = checkpoint.transform().position();
  std::vector<std::string> backs;
  if (engine::GameObject* camera = backgroundObject.get())
    if (auto* back = camera->GetComponent<GameBackground>()) backs = back->GetSprites();
  const engine::AudioClip* clip = gm.audioClipCheckpoint;
  if (GameMusicManager* music = gm.MusicManager.get())
    if (const engine::AudioClip* c = music->GetAudioClip()) clip = c;
  // Position, bounds, states, backgrounds, score and music; then the coins are saved.
  gm.RecordCheckpoint({p.x, p.y}, exitedBonus, isSwimming, std::move(backs), clip, inBonusArea_);
  gm.checkpointAreaEntry = areaEntry_;
  checkpointTouched_ = true;
  scenes().Destroy(&checkpoint);
}

bool PlayerController::isOverOtherObject(engine::GameObject& other) const {
  const auto* mine = gameObject().GetComponent<engine::BoxCollider2D>();
  const auto* theirs = other.GetComponent<engine::BoxCollider2D>();
  if (!mine || !theirs) return false;
  engine::Vec3 a = transform().position(), b = other.transform().position();
  float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy) < mine->size().x / 2 + theirs->size().x / 2;
}

// --- Size ----------------------------------------------------------------------------------

void PlayerController::setCanShot(bool value) { canShot = value; }

void PlayerController::IncreaseLife() { IncreaseLifeTo(lifes <= 2 ? lifes + 1 : lifes); }

void PlayerController::IncreaseLifeTo(int life, bool animated) {
  lifes = life;
  if (life != 2 && life != 3) return;
  const bool shooting = life == 3;
  if (shooting) canShot = true;
  if (animated) {
    StartRoutine(GrowAnimation(true, shooting));
    return;
  }
  SetScales(true);
  if (shooting) {
    playerColor = 1;
    ShowCurrentFrame();
  }
}

void PlayerController::DecreaseLife() {
  if (isDead) return;
  if (lifes >= 2) {
    if (GameMusicManager* music = GameManager::Instance().MusicManager.get()) music->PlayPlayerDecreaseSound();
    lifes = 1;
    StartRoutine(GrowAnimation(false, false));
    canShot = false;
    playerColor = 0;
    ShowCurrentFrame();
    return;
  }
  StartRoutine(Die(true));
}

engine::Routine PlayerController::GrowAnimation(bool growUp, bool shotState) {
  CancelInvoke(&PlayerController::WalkAnimation);
  growingUp = true;
  isProtected = true;
  if (growUp) {
    if (GameMusicManager* music = GameManager::Instance().MusicManager.get()) music->PlayPlayerGrowupSound();
  } else {
    playerColor = 0;
    ShowCurrentFrame();
    StartProtectedAnimation(0);
  }
  // He hangs in the air while he changes.
  engine::Vec2 velocity = rigid ? rigid->velocity() : engine::Vec2{};
  if (rigid) {
    rigid->SetBodyType(engine::BodyType2D::Kinematic);
    rigid->SetVelocity({0, 0});
  }
  if (shotState) SetScales(true);
  for (int k = 0; k < kGrowPhases; ++k) {
    bool even = k % 2 == 0;
    if (growUp && shotState) {
      playerColor = even ? 1 : 0;
      ShowCurrentFrame();
    } else if (growUp) {
      SetScales(even);
    } else {
      SetScales(!even);
    }
    co_await engine::WaitSeconds(growAnimationDelay);
  }
  if (isDead) co_return;  // the death sequence owns the body now
  if (rigid) {
    rigid->SetBodyType(engine::BodyType2D::Dynamic);
    rigid->SetVelocity(velocity);
  }
  if (growUp) isProtected = false;  // a shrink leaves it to the blink
  const FrameSet* shown = currentFrameArray;
  if (shown == &squatFrames || shown == &shotFrames || shown == &dieFrames) setRendererSprite(idleFrames, 0);
  else if (feetContact >= 1 && !walkActivated) setRendererSprite(idleFrames, 0);
  growingUp = false;
  ResumeWalkAnimation();
}

// --- Protection ----------------------------------------------------------------------------

void PlayerController::StartProtectedAnimation(int i) {
  if (i == StaticStrings::ProtectLoops) {
    isProtected = false;
    return;
  }
  engine::TweenParams p;
  p.time = kBlinkStepSeconds;
  p.name = kBlinkTween;
  p.onComplete = engine::TweenCallback::To(*this, &PlayerController::StartProtectedAnimation, i + 1);
  engine::FadeTo(scenes().tweens(), gameObject(), i % 2 == 0 ? 0.4f : 1.0f, std::move(p));
}

void PlayerController::StartProtectedByStar(int i) {
  if (i == 0) {
    isProtected = isProtectedByStar = true;
    if (GameMusicManager* music = GameManager::Instance().MusicManager.get()) music->PlayStarMusic();
  } else if (!isProtectedByStar) {
    DisableProtectedByStar();
    return;
  }
  engine::TweenParams p;
  p.time = kStarStepSeconds;
  p.name = kStarTween;
  p.onComplete = engine::TweenCallback::To(*this, &PlayerController::StartProtectedByStar, i + 1);
  engine::ColorTo(scenes().tweens(), gameObject(), i % 2 == 0 ? kStarColour : Color::White(), std::move(p));
}

void PlayerController::DisableProtectedByStar() {
  // Only the protections' own tweens: a pipe or finish movement and a fade go on.
  engine::TweenRunner& tweens = scenes().tweens();
  tweens.StopByName(gameObject(), kStarTween);
  tweens.StopByName(gameObject(), kBlinkTween);
  isProtected = isProtectedByStar = false;
  engine::TweenParams p;
  p.time = 0;
  p.name = kStarTween;
  engine::ColorTo(tweens, gameObject(), Color::White(), std::move(p));
  if (render) render->color = Color::White();
}
