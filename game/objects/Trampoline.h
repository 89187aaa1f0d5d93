#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

/// A trampoline: compresses under the player's feet, frame by frame, lowering him with
/// it, and throws him up at 60 if he is still on it when the frames are used up.
///
/// `coll` is the trigger that feels the feet. The spring's top that he stands on (a
/// solid "Physics" box on a child) moves down with it.
class Trampoline : public engine::Component {
 public:
  /// The throw's upward speed.
  static constexpr float kLaunchSpeed = 60;
  /// The spring he stands on: its top this far above the floor of the trampoline's tile,
  /// one tile wide from the tile's left edge.
  static constexpr float kSpringTop = 1.2f;
  engine::BoxCollider2D* coll = nullptr;
  engine::SpriteRenderer* render = nullptr;
  /// Seconds per frame.
  float time = 0.1f;
  /// Frame 0 is the relaxed trampoline.
  std::vector<engine::Sprite> sprites;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

  engine::Routine start();
  void moveColliders();

  bool isStarted() const { return started; }
  bool isColliding() const { return collides; }

 private:
  void SetOffsets(float down);

  bool started = false;
  engine::Vec2 initOffset;
  bool collides = false;
  engine::BoxCollider2D* top_ = nullptr;
  engine::Vec2 topInitOffset_;
  float lowered_ = 0;
};
