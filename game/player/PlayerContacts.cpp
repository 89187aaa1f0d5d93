// What the player's sensors touch: ground contacts from the feet, body contacts, and
// the size and protection states they drive.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"

using engine::Collider2D;
using engine::Color;

namespace {

/// The small hop when running fast off an edge.
constexpr float kRunOffEdgeHop = 3.8f;
constexpr float kBlinkStepSeconds = 0.1f;
constexpr float kStarStepSeconds = 0.15f;
constexpr Color kStarColour{1, 0, 1, 1};  // magenta

// Tween names on the player: ending a protection stops only its own tweens.
constexpr const char* kBlinkTween = "blink";
constexpr const char* kStarTween = "star";

}  // namespace

// --- Ground contacts -------------------------------------------------------------------

void PlayerController::TriggerEnter2DPlayerFeet(Collider2D& other) {
  if (!other.gameObject().CompareTag("Physics")) return;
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
  if (!other.gameObject().CompareTag("Physics")) return;
  if (isDead || isEnteringBonus) return;
  // A contact that a destroyed block took away while another still holds the feet.
  if (feetContact == 0) feetContact = 1;
}

void PlayerController::TriggerExit2DPlayerFeet(Collider2D& other) {
  if (!other.gameObject().CompareTag("Physics")) return;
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
  CancelInvoke("WalkAnimation");
  SetJumpFrame();
  // Running fast off an edge gives a small hop; walking off does not.
  if (rigid && moveVelocity == moveVelocityFast && rigid->velocity().y <= 0)
    rigid->SetVelocity({rigid->velocity().x, kRunOffEdgeHop});
}

// --- Body contacts -------------------------------------------------------------------------

void PlayerController::TriggerEnter2D(Collider2D& other) {
  if (isDead) return;
  engine::GameObject& go = other.gameObject();
  // Only the flags the physics step and the squat read are kept here; enemies,
  // pick-ups, checkpoints, the bonus areas' balloon and clouds exit and the finish
  // flag come with the contact behaviour.
  if (go.CompareTag("Trap")) {
    collidesWithTrap = true;
  } else if (go.CompareTag("BonusEnter")) {
    collidesWithBonusEnter = true;
    bonusEnterXPos = go.transform().position().x;
  } else if (go.CompareTag("BonusExit")) {
    collidesWithBonusExit = true;
    bonusEnterXPos = go.transform().position().x;
  }
}

void PlayerController::TriggerExit2D(Collider2D& other) {
  // Also while dead.
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag("Trap")) collidesWithTrap = false;
  else if (go.CompareTag("BonusEnter")) collidesWithBonusEnter = false;
  else if (go.CompareTag("BonusExit")) collidesWithBonusExit = false;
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

void PlayerController::IncreaseLife() {
  // The grow animation (and its colour flicker) comes with the power-ups; until then
  // the player takes the new size at once.
  if (lifes <= 2) lifes += 1;
  if (lifes == 3) {
    canShot = true;
    SetScales(true);
    playerColor = 1;
    ShowCurrentFrame();
  } else if (lifes == 2) {
    SetScales(true);
  }
}

void PlayerController::IncreaseLifeTo(int life) {
  lifes = life;
  if (life == 3) {
    canShot = true;
    SetScales(true);
    playerColor = 1;
    ShowCurrentFrame();
  } else if (life == 2) {
    SetScales(true);
  }
}

void PlayerController::DecreaseLife() {
  if (isDead) return;
  if (lifes >= 2) {
    if (GameMusicManager* music = GameManager::Instance().MusicManager.get()) music->PlayPlayerDecreaseSound();
    lifes = 1;
    // The shrink animation and the blink after it come with the power-ups; until then
    // the player takes the small size at once.
    SetScales(false);
    canShot = false;
    playerColor = 0;
    ShowCurrentFrame();
    return;
  }
  StartRoutine(Die(true));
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
  p.onComplete.method = "StartProtectedAnimation";
  p.onComplete.args = {i + 1};
  scenes().tweens().FadeTo(gameObject(), i % 2 == 0 ? 0.4f : 1.0f, std::move(p));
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
  p.onComplete.method = "StartProtectedByStar";
  p.onComplete.args = {i + 1};
  scenes().tweens().ColorTo(gameObject(), i % 2 == 0 ? kStarColour : Color::White(), std::move(p));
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
  tweens.ColorTo(gameObject(), Color::White(), std::move(p));
  if (render) render->color = Color::White();
}
