// The pipe and balloon transitions into and out of the hidden bonus area: the descent
// into a pipe mouth, the arrival in the area, the exit pipe and the rise out of the
// level's pipe, the clouds exit and the balloon ride up to the clouds.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/camera/GameBackground.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"

using engine::BodyType2D;
using engine::Vec3;

namespace {

/// How far the player sinks into a pipe, and rises out of one.
constexpr float kPipeDepth = 4;
constexpr float kPipeSeconds = 1.5f;
/// Drawn behind the pipe's tiles while inside it.
constexpr int kInsidePipeOrder = -1000;
/// The area begins this far right of its marker: the marker's column is the seam.
constexpr float kAreaLeftMargin = 2;
/// Standing on the pipe's rim after the rise.
constexpr float kRiseAbove = 0.04f;
/// The balloon ride: the height it ends at, and how long it takes.
constexpr float kBaloonRideTop = 14;
constexpr float kBaloonRideSeconds = 2;
/// Where the player hangs under the balloon, small and big.
constexpr engine::Vec2 kHangSmall{0.9f, 2.48f};
constexpr engine::Vec2 kHangBig{1.16f, 2.8f};
/// The string: from the balloon's knot to the hand he holds it with, small and big.
constexpr engine::Vec3 kKnot{0.5f, -1.45f, 0};
constexpr engine::Vec2 kHandSmall{0.3f, 0.85f};
constexpr engine::Vec2 kHandBig{0.35f, 1.35f};

engine::TweenParams Linear(float seconds) {
  engine::TweenParams p;
  p.time = seconds;
  p.ease = engine::Ease::Linear;
  return p;
}

GameBackground* BackgroundOf(engine::GameObject* camera) {
  return camera ? camera->GetComponent<GameBackground>() : nullptr;
}

}  // namespace

void PlayerController::SetLeftBound(float x) {
  GameManager::Instance().mapBoundsMin = x;
  // The wall behind the player stands wherever the bound is, also when it jumps.
  if (engine::GameObject* wall = cameraCollider.get()) {
    Vec3 w = wall->transform().position();
    wall->transform().SetPosition({x, w.y, 0});
  }
}

void PlayerController::HoldStill(bool still) {
  if (!rigid) return;
  rigid->SetVelocity({0, 0});
  rigid->SetBodyType(still ? BodyType2D::Kinematic : BodyType2D::Dynamic);
}

const char* PlayerController::AreaName() const {
  if (!inBonusArea_) return "main";
  switch (GameManager::Instance().BonusLevelType) {
    case Enums::BonusLevelType::Underground: return "underground";
    case Enums::BonusLevelType::Water: return "underwater";
    case Enums::BonusLevelType::Clouds: return "clouds";
  }
  return "main";
}

// --- Pipes ---------------------------------------------------------------------------------

void PlayerController::StartPipeDescent() {
  // Which pipe this is is settled now: the body sensor may leave the trigger on the way down.
  pipeEntersBonus_ = collidesWithBonusEnter;
  Vec3 pos = transform().position();
  if (pipeEntersBonus_) areaEntry_ = {bonusEnterXPos, pos.y};
  transform().SetPosition({bonusEnterXPos, pos.y, pos.z});
  isEnteringBonus = true;
  if (coll) coll->SetEnabled(false);
  if (render) render->sortingOrder = kInsidePipeOrder;
  isProtected = true;
  CancelInvoke(&PlayerController::WalkAnimation);
  // Moved by the tween alone: gravity would pile up speed behind the disabled body.
  HoldStill(true);
  engine::TweenParams p = Linear(kPipeSeconds);
  p.onComplete = pipeEntersBonus_ ? engine::TweenCallback::To(*this, &PlayerController::MoveToBonus)
                                  : engine::TweenCallback::To(*this, &PlayerController::ExitBonus);
  scenes().tweens().MoveY(gameObject(), pos.y - kPipeDepth, std::move(p));
  if (GameMusicManager* music = GameManager::Instance().MusicManager.get()) music->PlayEnterPipeSound();
}

void PlayerController::MoveToBonus() {
  GameManager& gm = GameManager::Instance();
  if (gm.BonusLevelType == Enums::BonusLevelType::Water) {
    isSwimming = true;
    moveVelocity = moveVelocitySwimFast;
    SetJumpFrame();
  }
  exitedBonus = false;
  if (GameBackground* back = BackgroundOf(backgroundObject.get())) back->setBonusBackground(gm.BonusLevelType);
  SetLeftBound(gm.bonusMapPosition + kAreaLeftMargin);
  gm.mapBoundsMax = gm.mapWidth;
  inBonusArea_ = true;
  ++bonusVisits_;
  transform().SetPosition({gm.bonusFallPosition.x, gm.bonusFallPosition.y, 0});
  EndTransition(0);  // he falls into the area
  if (GameMusicManager* music = gm.MusicManager.get()) switch (gm.BonusLevelType) {
      case Enums::BonusLevelType::Clouds: music->PlayCloudsMusic(); break;
      case Enums::BonusLevelType::Underground: music->PlayUndergroundMusic(); break;
      case Enums::BonusLevelType::Water: music->PlayWaterMusic(); break;
    }
}

void PlayerController::ExitBonus() {
  GameManager& gm = GameManager::Instance();
  ExitBonusBase(gm.bonusSpawnPosition.x, gm.bonusSpawnPosition.y - kPipeDepth);
  // Still inside the level's pipe: protected, without a body, held by the tween.
  HoldStill(true);
  engine::TweenParams p = Linear(kPipeSeconds);
  p.onComplete = engine::TweenCallback::To(*this, &PlayerController::ExitBonusFinish);
  scenes().tweens().MoveY(gameObject(), gm.bonusSpawnPosition.y + kRiseAbove, std::move(p));
  if (!isDead) setRendererSprite(idleFrames, 0);
}

void PlayerController::ExitBonusBase(float x, float y) {
  GameManager& gm = GameManager::Instance();
  exitedBonus = true;
  isSwimming = false;
  moveVelocity = moveVelocitySlow;
  if (rigid) rigid->SetVelocity({0, 0});
  walkActivated = false;
  transform().SetPosition({x, y, 0});
  SetLeftBound(0);
  gm.mapBoundsMax = gm.bonusMapPosition;
  inBonusArea_ = false;
  if (GameBackground* back = BackgroundOf(backgroundObject.get())) back->resetBackground();
  if (GameMusicManager* music = gm.MusicManager.get()) music->PlayMainClip();
}

void PlayerController::ExitBonusFinish() {
  EndTransition(1);  // he stands on the pipe
}

void PlayerController::EndTransition(int feet) {
  isProtected = false;
  if (render) render->sortingOrder = templateSortingOrder_;
  feetContact = feet;
  HoldStill(false);
  isEnteringBonus = false;
  if (coll) coll->SetEnabled(true);
}

void PlayerController::CloudsExitContact() {
  GameManager& gm = GameManager::Instance();
  ExitBonusBase(gm.bonusCloudsSpawn.x, gm.bonusCloudsSpawn.y);
}

// --- The balloon -----------------------------------------------------------------------------

void PlayerController::BaloonContact(engine::GameObject& baloon) {
  // One ride at a time; a size change holds the body itself, so it waits for none.
  if (isEnteringBonus || isDead || growingUp || levelFinished) return;
  Flip(false);
  SetJumpFrame();
  cancelCanIncreaseJump();
  CancelInvoke(&PlayerController::WalkAnimation);
  isEnteringBonus = true;
  walkActivated = false;
  HoldStill(true);
  // Nothing on the way up may shrink him: the shrink would hand the body back mid-ride.
  isProtected = true;

  Vec3 b = baloon.transform().position();
  engine::Vec2 hang = lifes == 1 ? kHangSmall : kHangBig;
  transform().SetPosition({b.x - hang.x, b.y - hang.y, 0});
  areaEntry_ = {b.x - hang.x, b.y - hang.y};
  if (GameMusicManager* music = GameManager::Instance().MusicManager.get()) music->PlayBaloonSound();
  if (engine::GameObject* rope = baloon.FindChild("Rope"))
    if (auto* line = rope->GetComponent<engine::LineRenderer>()) {
      engine::Vec2 hand = lifes == 1 ? kHandSmall : kHandBig;
      line->points = {kKnot, {hand.x - hang.x, hand.y - hang.y, 0}};
      line->SetEnabled(true);
    }

  float playerY = transform().position().y;
  engine::TweenParams ride = Linear(kBaloonRideSeconds);
  ride.onComplete = engine::TweenCallback::To(*this, &PlayerController::MoveToClouds);
  scenes().tweens().MoveY(gameObject(), kBaloonRideTop, std::move(ride));
  scenes().tweens().MoveY(baloon, (b.y - playerY) + kBaloonRideTop, Linear(kBaloonRideSeconds));
}

void PlayerController::MoveToClouds() {
  isEnteringBonus = false;
  HoldStill(false);
  MoveToBonus();
}
