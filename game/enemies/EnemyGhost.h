#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class EnemyControllerBase;
namespace engine {
class GameObject;
}

/// A ghost that waits high up until the camera comes near, sinks fast to the player's
/// height, and, once the player is not falling, hovers for half a second and sweeps
/// 62 units to the left in 4 s, then vanishes.
class EnemyGhost : public engine::Component {
 public:
  EnemyGhost();

  /// Starts when its x is less than this far ahead of the camera's x. The ghost was
  /// tuned as 400 pixels; at 64 pixels to our unit that is 6.25 units.
  float startWhenDistance = 6.25f;

  void Start() override;
  void Update() override;

  engine::Routine startAttack();
  /// The end of the sweep: the ghost is gone (the base's DisableEnemy runs as well).
  void DisableEnemy();

  bool Started() const { return started; }
  bool StartedAttack() const { return startedAttack; }

 private:
  bool started = false;
  engine::Handle<EnemyControllerBase> baseScript;
  bool startedAttack = false;
  engine::Handle<engine::GameObject> camera_;
};
