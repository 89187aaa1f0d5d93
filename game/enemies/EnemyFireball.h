#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class EnemyControllerBase;
namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

/// A ball of fire that leaps out of the pit: it waits below the view, rises to three
/// quarters of the view's half-height in 1 s, falls back upside down in 1 s, and pauses
/// before each rise (a random 0–1 s the first time, `delay` afterwards).
class EnemyFireball : public engine::Component {
 public:
  EnemyFireball();

  float delay = 2;

  void Start() override;
  void Update() override;

  void moveUp();
  void moveDown();

 private:
  bool started = false;
  engine::Handle<EnemyControllerBase> baseScript;
  float initY = 0;
  float moveTo = 0;
  engine::Handle<engine::SpriteRenderer> render;
  /// Pause before the next rise.
  float delayInit = 0;
  engine::Handle<engine::GameObject> camera_;
};
