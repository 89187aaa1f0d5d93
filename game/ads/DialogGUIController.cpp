/*
 * Does its work in Awake: the first holder claims the static handle, runs Init on the controller
 * of Other if there is one, and persists; a later copy only removes itself.
 */
#include "game/ads/DialogGUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/ads/AdMobObjectController.h"

void DialogGUIController::Awake() {
  if (!instance) {
    instance = this;
    if (engine::GameObject* other = Other.get())
      if (auto* controller = other->GetComponent<AdMobObjectController>()) controller->Init();
  } else if (instance.get() != this) {
    gameObject().SetActive(false);  // out of every lookup until it goes
    scenes().Destroy(&gameObject());
    return;
  }
  scenes().DontDestroyOnLoad(gameObject());
}
