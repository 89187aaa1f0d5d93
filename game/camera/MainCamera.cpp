/*
 * Looks up the tagged camera's half height, falling back to the constant when the object or its
 * Camera component is absent.
 */
#include "game/camera/MainCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/state/Tags.h"

float MainCameraOrthographicSize(engine::SceneManager& scenes) {
  if (engine::GameObject* go = scenes.FindWithTag(Tags::MainCamera))
    if (auto* cam = go->GetComponent<engine::Camera>()) return cam->orthographicSize;
  return kLevelCameraSize;
}
