/*
 * Takes a ghost through waiting, sinking and attacking, with two flags that are set once and never
 * cleared. Update handles the first two stages and starts the startAttack routine, which pauses,
 * tweens the ghost left and has DisableEnemy destroy it at the end. Once `startedAttack` is set,
 * Update leaves the position alone, so it can't pull against the sweep.
 */
#include "game/enemies/EnemyGhost.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/VariantSupport.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"

namespace {
/// Sinking speed, per frame.
constexpr float kSinkPerFrame = 0.32f;
/// It stops sinking this far above the player's position.
constexpr float kAbovePlayer = 1.5f;
constexpr float kHoverSeconds = 0.5f;
constexpr float kSweepDistance = 62;
constexpr float kSweepSeconds = 4;
}  // namespace

EnemyGhost::EnemyGhost() { Method("DisableEnemy", &EnemyGhost::DisableEnemy); }

void EnemyGhost::Start() {
  baseScript = gameObject().GetComponent<EnemyControllerBase>();
  camera_ = variant::MainCamera(*this);
  // Its sweep off to the left is an escape, not a kill.
  if (EnemyControllerBase* base = baseScript.get()) base->removedAliveIsKill = false;
}

void EnemyGhost::Update() {
  if (variant::TimeStopped(*this)) return;
  EnemyControllerBase* base = baseScript.get();
  if (!base) return;
  engine::Vec3 p = transform().position();
  if (!started) {
    engine::GameObject* cam = camera_.get();
    // The difference is signed, so a ghost left of the camera starts too. With the camera at x 100
    // and a distance of 6.25, it starts below 106.25.
    if (cam && base->lifes >= 1 && p.x - cam->transform().position().x < startWhenDistance) started = true;
    return;
  }
  if (startedAttack) return;
  p.y -= kSinkPerFrame;
  transform().SetPosition(p);
  GameManager& gm = GameManager::Instance();
  engine::GameObject* player = gm.player.get();
  PlayerController* pc = gm.playerController.get();
  if (!player || !pc) return;
  // While the player falls, the ghost keeps sinking even past this height. For a player at y 2 the
  // line is 3.5.
  if (p.y < player->transform().position().y + kAbovePlayer && pc->GetYVelocity() >= 0) {
    if (base->lifes > 0) StartRoutine(startAttack());
    startedAttack = true;
  }
}

engine::Routine EnemyGhost::startAttack() {
  co_await engine::WaitSeconds(kHoverSeconds);
  // Fetched and tested again, because the ghost may have died during the wait.
  EnemyControllerBase* base = baseScript.get();
  if (!base || base->lifes <= 0) co_return;
  if (variant::InViewStrict(camera_, transform().position().x)) variant::Play(&GameMusicManager::ghostClip);
  // Measured from where the ghost is now; 62 units in 4 s average 15.5 per second.
  variant::MoveX(*this, transform().position().x - kSweepDistance, kSweepSeconds,
                 engine::TweenCallback::To(*this, &EnemyGhost::DisableEnemy));
}

void EnemyGhost::DisableEnemy() { scenes().Destroy(&gameObject()); }
