#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"

class EnemyControllerBase;
namespace engine {
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

/// An octopus that rises towards the player in bursts: a push up at 21 units a second
/// and up to 11 sideways, then a slow, damped sink; after sinking 1.5625 units it may
/// push off again, when it is below the player (or far down in the water).
class EnemyOctopus : public engine::Component {
 public:
  /// Sinking.
  engine::Sprite spr1;
  /// Rising.
  engine::Sprite spr2;

  void Start() override;
  void Update() override;

  bool Started() const { return started; }
  bool CanJump() const { return canJump; }

 private:
  void Jump(engine::Vec3 own, engine::Vec3 target);

  engine::Handle<EnemyControllerBase> baseScript;
  engine::Handle<engine::Rigidbody2D> rigid;
  bool started = false;
  engine::Handle<engine::SpriteRenderer> render;
  bool canJump = true;
  float posFall = 0;
  engine::Handle<engine::GameObject> player;
  float orthographicSize_ = 0;  ///< the view's half-height, read once
  bool rising_ = false;  ///< showing spr2
};
