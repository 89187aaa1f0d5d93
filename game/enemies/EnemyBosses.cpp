/*
 * Runs boss fights on top of the enemy's EnemyControllerBase, which supplies lives, facing and the
 * start signal. EnemyBossBase opens the fight, mirrors the lives into GameManager and, once they
 * reach zero, goes through Beaten, BossKilled and showLevelClear to end the level. EnemyBoss2 and
 * EnemyBoss6 add the movement: the first alternates a crouch and a leap on timers, with landings
 * passed on by EnemyBossTrigger, and the second chains tweens along a curve and its reverse. Both
 * stop moving by watching the same lives.
 */
#include "game/enemies/EnemyBosses.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/state/Tags.h"
#include "game/ui/GameMenusController.h"

using engine::Vec2;
using engine::Vec3;

namespace {

/// Level 50 ends the moment its boss dies.
constexpr int kLevelWithoutFinishDelay = 50;
// Counted in seconds from the start signal to the first crouch. With kCrouchSeconds added, the
// boss takes off at about 2, 6.5 and 11 s.
constexpr float kFirstLeap = 1.5f;
constexpr float kLeapEvery = 4.5f;
constexpr float kCrouchSeconds = 0.5f;
constexpr float kSwoopSeconds = 2;
constexpr float kSwoopPause = 4;

GameMusicManager* Music() { return GameManager::Instance().MusicManager.get(); }

void PlayEffect(const engine::AudioClip* clip) {
  if (GameMusicManager* m = Music(); m && clip) m->PlayClip(clip);
}

}  // namespace

// --- EnemyBossBase ---------------------------------------------------------------------

EnemyBossBase::EnemyBossBase() {
  Method("BossKilled", &EnemyBossBase::BossKilled);
  Method("showLevelClear", &EnemyBossBase::showLevelClear);
}

void EnemyBossBase::Start() {
  baseScript = gameObject().GetComponent<EnemyControllerBase>();
  audioSource = gameObject().GetComponent<engine::AudioSource>();
  if (baseScript) GameManager::Instance().bossLifes = std::max(0, baseScript->lifes);
}

void EnemyBossBase::Update() {
  if (time().timeScale == 0 || !baseScript) return;
  GameManager& gm = GameManager::Instance();
  // Clamped, so lives that drop below zero, say to -1, are published as 0.
  gm.bossLifes = std::max(0, baseScript->lifes);
  // Here `started` means the defeat has been handled, so Beaten runs once.
  if (!started && baseScript->lifes <= 0) Beaten();
  if (baseScript->Started() && !TimerStop) {
    if (audioSource) audioSource->Play();
    TimerStop = true;
    // Kept stopped for the rest of the fight, also when the get-ready panel goes or the
    // game resumes after the fight began.
    gm.bossFight = true;
    if (PlayerController* pc = gm.playerController.get()) pc->StopTimer();
    if (GameMusicManager* m = Music()) m->PlayBossMusic();
  }
}

void EnemyBossBase::Beaten() {
  GameManager& gm = GameManager::Instance();
  if (audioSource) audioSource->Stop();
  // Set before the player check, so a boss beaten after the player's death is not handled again
  // each frame.
  started = true;
  if (baseScript) baseScript->animationSpeed = dieAnimationSpeed;
  // Beaten after the player died: his own death goes on, none of the win.
  PlayerController* pc = gm.playerController.get();
  if (!pc || pc->GetDead()) return;
  if (GameMusicManager* m = Music()) {
    // Mutes the music channel only; the clear clip plays on its own object and is still heard.
    m->MuteMusic(true);
    m->PlayClip(m->levelClearClip);
  }
  if (gm.CurrentLevel == kLevelWithoutFinishDelay) BossKilled();
  else Invoke(&EnemyBossBase::BossKilled, showFinishSceneWithDelay);
}

void EnemyBossBase::OnDestroy() {
  // Unloading the scene also destroys the boss and must not count as a win.
  if (gameObject().scene().unloading()) return;
  GameManager& gm = GameManager::Instance();
  // Gone from the level, it has no lives left in it.
  gm.bossLifes = 0;
  // A beaten boss that leaves the level (it fell out) takes its scheduled finish with it:
  // the level would never end, its timer stopped for the fight. It finishes as it goes.
  const bool beaten = started || (baseScript && baseScript->lifes <= 0);
  if (!beaten || levelClearShowed) return;
  // On level 50 Beaten already calls BossKilled; the second call below then ends at
  // levelClearShowed.
  if (!started) Beaten();
  BossKilled();
}

void EnemyBossBase::BossKilled() {
  engine::Log::Debug("Boss killed on level " + std::to_string(GameManager::Instance().CurrentLevel));
  showLevelClear();
}

void EnemyBossBase::showLevelClear() {
  if (levelClearShowed) return;
  GameManager& gm = GameManager::Instance();
  PlayerController* pc = gm.playerController.get();
  // Beaten only with the player alive: a boss that dies while he is dying (or dead, the
  // level about to restart) neither finishes the level nor opens the next world.
  if (!pc || pc->GetDead()) return;
  // Set only once the player is known to be alive, and before LevelFinished, so the win is
  // reported a single time.
  levelClearShowed = true;
  GameMenusController* menus = gm.gameMenusController.get();
  if (isFinalBoss) {
    engine::Log::Debug("Final boss killed");
    if (menus) menus->HideMainGUI();
    pc->LevelFinished(true);
    return;
  }
  gm.UnlockNextWorld();
  if (menus) menus->HideMainGUI();
  pc->LevelFinished(false);
}

// --- EnemyBoss2 --------------------------------------------------------------------------

EnemyBoss2::EnemyBoss2() {
  Method("Jump", &EnemyBoss2::Jump);
  Method("AddVelocity", &EnemyBoss2::AddVelocity);
}

void EnemyBoss2::Start() {
  rigid = gameObject().GetComponent<engine::Rigidbody2D>();
  if (engine::GameObject* s = gameObject().FindChild(ObjectNames::Sprite)) render = s->GetComponent<engine::SpriteRenderer>();
  baseScript = gameObject().GetComponent<EnemyControllerBase>();
}

void EnemyBoss2::Update() {
  if (time().timeScale == 0 || !baseScript || !baseScript->Started()) return;
  if (baseScript->lifes <= 0) {
    // Drops the repeating Jump and any AddVelocity still pending, so a boss killed while crouching
    // does not take off.
    CancelInvoke();
    return;
  }
  if (started) return;
  started = true;
  InvokeRepeating(&EnemyBoss2::Jump, kFirstLeap, kLeapEvery);
}

// First half of a leap: the boss stands paused for half a second until AddVelocity launches it.
// The walk frames are cancelled so they cannot overwrite the crouch sprite; TriggerEnter2D starts
// them again on landing.
void EnemyBoss2::Jump() {
  if (auto* own = gameObject().GetComponent<engine::AudioSource>()) own->Stop();
  PlayEffect(fightClip);
  if (!baseScript) return;
  baseScript->CancelInvoke();  // its walk frames
  if (rigid) rigid->SetVelocity({0, 0});
  baseScript->setPaused(true);
  if (render && !jumpSprites.empty()) render->SetSprite(jumpSprites[0]);
  Invoke(&EnemyBoss2::AddVelocity, kCrouchSeconds);
}

void EnemyBoss2::AddVelocity() {
  PlayEffect(jumpClip);
  if (!baseScript) return;
  baseScript->setPaused(false);
  // The sign follows the facing, so the leap goes the way the boss is turned.
  if (rigid) rigid->SetVelocity({baseScript->isFlipped() ? xVel : -xVel, yVel});
  // The base's turn at walls keeps this speed.
  baseScript->movementVelocity = xVel;
}

void EnemyBoss2::TriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::Physics) || !started || !baseScript) return;
  PlayEffect(groundClip);
  if (auto* own = gameObject().GetComponent<engine::AudioSource>()) own->Play();
  // Cancelled first, so a landing with walk frames already running does not start a second set.
  baseScript->CancelInvoke();
  baseScript->WalkAnimation();
}

void EnemyBossTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (engine::GameObject* boss = mainEnemy.get())
    if (auto* leaper = boss->GetComponent<EnemyBoss2>()) leaper->TriggerEnter2D(other);
}

// --- EnemyBoss6 --------------------------------------------------------------------------

EnemyBoss6::EnemyBoss6() {
  Method("moveLeft", &EnemyBoss6::moveLeft);
  Method("moveRight", &EnemyBoss6::moveRight);
  Method("PlaySound", &EnemyBoss6::PlaySound);
  // Sized here because Start fills path1 by index.
  path1.resize(9);
  path2.resize(9);
}

void EnemyBoss6::Start() {
  baseScript = gameObject().GetComponent<EnemyControllerBase>();
  const Vec3 p = transform().position();
  // Offsets left and down from the start: from (30, 20) the curve bottoms at (19.0625, 9.0625) and
  // ends level at (8.125, 20).
  const float dip[9][2] = {{0, 0},          {1.5625f, 3.125f},  {3.125f, 6.25f},  {6.25f, 9.375f}, {10.9375f, 10.9375f},
                           {15.625f, 9.375f}, {18.75f, 6.25f}, {20.3125f, 3.125f}, {21.875f, 0}};
  for (int i = 0; i < 9; ++i) path1[static_cast<std::size_t>(i)] = {p.x - dip[i][0], p.y - dip[i][1], 0};
  // Reversed, so the return begins exactly where the first swoop ends.
  path2.assign(path1.rbegin(), path1.rend());
}

void EnemyBoss6::Update() {
  if (time().timeScale == 0 || !baseScript) return;
  if (!started && baseScript->Started()) {
    started = true;
    // moveLeft flips as well; the two cancel out and the first swoop keeps the original facing.
    baseScript->Flip();
    moveLeft();
  }
  if (started && baseScript->lifes <= 0) scenes().tweens().Stop(gameObject());
}

namespace {
// Settings shared by both directions. The completion callback starts the opposite swoop, so one
// way takes 4 s of waiting and 2 s of flight.
engine::TweenParams Swoop(EnemyBoss6& boss, void (EnemyBoss6::*next)()) {
  engine::TweenParams p;
  p.time = kSwoopSeconds;
  p.delay = kSwoopPause;
  p.ease = engine::Ease::Linear;
  p.onStart = engine::TweenCallback::To(boss, &EnemyBoss6::PlaySound);
  p.onComplete = engine::TweenCallback::To(boss, next);
  return p;
}
}  // namespace

void EnemyBoss6::moveLeft() {
  if (baseScript) {
    // A swoop may complete before Update has stopped the tweens; a dead boss then starts no new
    // one.
    if (baseScript->lifes <= 0) return;
    baseScript->Flip();
  }
  scenes().tweens().MovePath(gameObject(), path1, Swoop(*this, &EnemyBoss6::moveRight));
}

void EnemyBoss6::moveRight() {
  if (baseScript) {
    if (baseScript->lifes <= 0) return;
    // Turned before the pause, so the boss waits already facing its next way.
    baseScript->Flip();
  }
  scenes().tweens().MovePath(gameObject(), path2, Swoop(*this, &EnemyBoss6::moveLeft));
}

void EnemyBoss6::PlaySound() { PlayEffect(clip); }
