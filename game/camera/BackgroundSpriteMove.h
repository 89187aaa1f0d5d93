#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class GameBackground;

/// On each background tile: shows its layer's current sprite and leapfrogs ahead of or
/// behind the camera so that two tiles per layer cover the view endlessly.
class BackgroundSpriteMove : public engine::Component {
 public:
  engine::Handle<engine::GameObject> secondBack;
  engine::Handle<engine::GameObject> BackgroundObject;
  bool isForeground = true;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  static float WidthOf(engine::GameObject& go);
  engine::Handle<engine::GameObject> cam_;
  engine::SpriteRenderer* render_ = nullptr;
  GameBackground* gameBack_ = nullptr;
  float sizeX_ = 0;
  float sizeXSecond_ = 0;
};
