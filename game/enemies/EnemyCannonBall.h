#pragma once
#include "engine/core/Component.h"

namespace engine {
struct AudioClip;
class SpriteRenderer;
}  // namespace engine

/// A ball fired by a cannon (the snowman's snowball): it flies left at 10 units a second
/// from its first frame, turning 5 degrees a frame, and is removed once it is out of
/// sight. It plays its clip when fired in view.
class EnemyCannonBall : public engine::Component {
 public:
  EnemyCannonBall();

  const engine::AudioClip* audioClip = nullptr;

  void Start() override;
  void Update() override;
  /// Removes the ball.
  void Disable();

  static constexpr float kSpeed = -10;
  static constexpr float kTurnPerFrame = 5;

 private:
  bool started = false;
  float angle_ = 0;  ///< degrees about z, kept here so the turn does not drift
  engine::SpriteRenderer* render_ = nullptr;
};
