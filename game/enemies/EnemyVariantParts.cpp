/*
 * Looks up, on each call, what an enemy variant needs from its own object, the scene or the
 * GameManager singleton, and keeps nothing between calls.
 */
#include "game/enemies/EnemyVariantParts.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/audio/GameMusicManager.h"
#include "game/camera/MainCamera.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/state/GameManager.h"
#include "game/state/Tags.h"

namespace enemyvariant {

EnemyControllerBase* BaseOf(const engine::Component& c) { return c.gameObject().GetComponent<EnemyControllerBase>(); }

bool GamePaused(const engine::Component& c) { return c.time().timeScale == 0; }

float OrthographicSize(const engine::Component& c) { return MainCameraOrthographicSize(c.scenes()); }

bool InViewStrict(const engine::Component& c) {
  const engine::GameObject* cam = c.scenes().FindWithTag(Tags::MainCamera);
  if (!cam) return false;
  float dx = std::fabs(cam->transform().position().x - c.transform().position().x);
  // Only x counts. With a cameraWidth of 20 the limit is 11 units to either side, and a distance
  // of exactly 11 is outside.
  return dx < 0.55f * GameManager::Instance().cameraWidth;
}

GameMusicManager* Music() { return GameManager::Instance().MusicManager.get(); }

// Leaves `x` untouched when it returns false, so test the result before using it.
bool PlayerX(float& x) {
  const engine::GameObject* p = GameManager::Instance().player.get();
  if (!p) return false;
  x = p->transform().position().x;
  return true;
}

}  // namespace enemyvariant
