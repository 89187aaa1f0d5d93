#include "game/ads/AlertConvast3.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

void AlertConvast3::Awake() {
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    // Out of every lookup at once (its label must not take the status line), gone at the
    // end of the frame.
    gameObject().SetActive(false);
    scenes().Destroy(&gameObject());
    return;
  }
  scenes().DontDestroyOnLoad(gameObject());
}
