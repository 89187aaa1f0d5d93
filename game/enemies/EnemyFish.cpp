#include "game/enemies/EnemyFish.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/state/GameManager.h"

namespace {
constexpr float kLeftEndPastBonusStart = 4;
}

void EnemyFish::Start() { baseScript = gameObject().GetComponent<EnemyControllerBase>(); }

// No pause test: it swims by its body's velocity, which a paused game stops anyway.
void EnemyFish::Update() {
  EnemyControllerBase* base = baseScript.get();
  if (!base || !base->Started()) return;
  if (transform().position().x <= GameManager::Instance().bonusMapPosition + kLeftEndPastBonusStart)
    scenes().Destroy(&gameObject());
}
