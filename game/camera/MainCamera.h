#pragma once

namespace engine {
class SceneManager;
}

/// Half the visible height of the level camera, in world units (tiles).
constexpr float kLevelCameraSize = 8.0f;
/// Width over height of the level's view (the window's default shape).
constexpr float kLevelAspect = 19.0f / 11.0f;

/// The orthographic size of the scene's main camera (the object tagged "MainCamera"),
/// or kLevelCameraSize when the scene has none.
float MainCameraOrthographicSize(engine::SceneManager& scenes);
