#include "game/camera/MainCamera.h"

#include "engine/core/SceneManager.h"

float MainCameraOrthographicSize(engine::SceneManager& scenes) {
  (void)scenes.FindWithTag("MainCamera");
  return kLevelCameraSize;
}
