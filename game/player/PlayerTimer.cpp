// The level countdown and the death sequence.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/audio/GameMusicManager.h"
#include "game/camera/CameraFollowPlayer.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "game/state/Tags.h"
#include "game/ui/GameMenusController.h"

namespace {

/// The countdown ticks twice a second.
constexpr float kTickSeconds = 0.5f;
/// A hit or a time-out: the player hangs still, then is thrown up and falls through.
constexpr float kDeathHangSeconds = 0.8f;
constexpr float kDeathJumpImpulse = 10;
constexpr float kDeathFallSeconds = 2;
/// A fall out of the level: the panel comes after this.
constexpr float kFallPanelSeconds = 1.5f;

}  // namespace

void PlayerController::startTimer() {
  SetWeaponsVar();
  if (GameManager::Instance().bossFight) return;  // stopped for the whole fight
  // Started twice, two repetitions would tick at double speed.
  CancelInvoke(&PlayerController::CountDown);
  InvokeRepeating(&PlayerController::CountDown, kTickSeconds, kTickSeconds);
}

void PlayerController::StopTimer() { CancelInvoke(&PlayerController::CountDown); }

void PlayerController::CountDown() {
  GameManager& gm = GameManager::Instance();
  if (time >= 1) {
    if (time == StaticStrings::PlayHurryUpSoundWhenTime) {
      if (GameMenusController* menus = gm.gameMenusController.get()) menus->ShowHurryUpText();
      if (GameMusicManager* music = gm.MusicManager.get()) music->PlayRunningTimeSound();
    }
    time -= 1;
    if (GameMenusController* menus = gm.gameMenusController.get()) menus->UpdateTimeText(time);
  } else if (time == 0) {
    // The tick after the one that reached 0.
    CancelInvoke(&PlayerController::CountDown);
    StartRoutine(Die(true));
  }
}

engine::Routine PlayerController::Die(bool addForce) {
  GameManager& gm = GameManager::Instance();
  if (GameMusicManager* music = gm.MusicManager.get()) {
    music->PlayGameOverSound();
    music->MuteMusic(true);
  }
  // The size is not carried to the next attempt.
  gm.ClearPlayerState();
  CancelInvoke(&PlayerController::CountDown);
  lifes = 0;
  if (engine::GameObject* camera = scenes().FindWithTag(Tags::MainCamera))
    if (auto* follow = camera->GetComponent<CameraFollowPlayer>()) follow->followedObject.reset();
  if (engine::GameObject* hud = gm.GameGUICanvas.get()) hud->SetActive(false);
  isDead = true;
  walkActivated = false;
  // Caught in a pipe or on the balloon (the countdown's end): the ride stops where it is,
  // so its end neither carries the dead player into the area or out of it nor hands him
  // his body back.
  if (isEnteringBonus) scenes().tweens().Stop(gameObject(), engine::TweenKind::MoveY);
  setRendererSprite(dieFrames, 0);
  if (engine::GameObject* effect = dieEffect_.get()) effect->transform().SetLocalScale({1, 1, 1});
  if (rigid) {
    rigid->SetBodyType(engine::BodyType2D::Kinematic);
    rigid->SetVelocity({0, 0});
  }

  if (addForce) {
    co_await engine::WaitSeconds(kDeathHangSeconds);
    if (coll) coll->SetTrigger(true);  // falls through everything
    if (rigid) {
      rigid->SetBodyType(engine::BodyType2D::Dynamic);
      rigid->AddForce({0, kDeathJumpImpulse}, engine::ForceMode2D::Impulse);
    }
    co_await engine::WaitSeconds(kDeathFallSeconds);
  } else {
    co_await engine::WaitSeconds(kFallPanelSeconds);
  }

  if (GameMenusController* menus = GameManager::Instance().gameMenusController.get()) {
    if (time < 1) menus->TimeoutShow();
    else menus->GameOverShow();
  }
}
