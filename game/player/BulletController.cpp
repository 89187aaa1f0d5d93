#include "game/player/BulletController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

void BulletController::Disable() {
  if (!isActive) return;
  isActive = false;
  scenes().Destroy(&gameObject());
}
