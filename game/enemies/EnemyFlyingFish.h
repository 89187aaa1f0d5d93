#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class EnemyControllerBase;
namespace engine {
class GameObject;
}

/// A fish that leaps out of the water at the player: when he is within 4 units
/// horizontally it rises to three quarters of the view's half-height, waits
/// `delayGoDown` s, falls back to where it started, and can leap again 2 s later.
/// `moveSpeedUp` and `moveSpeedDown` are seconds per unit of the leap's height.
class EnemyFlyingFish : public engine::Component {
 public:
  EnemyFlyingFish();

  float delayGoDown = 3;
  float moveSpeedUp = 2;
  float moveSpeedDown = 1;

  void Start() override;
  void Update() override;

  void moveUp();
  void moveDown();
  void reset();
  void enableAttack();
  /// The fall begins after the wait at the top: nose down.
  void dive();

  bool Started() const { return started; }
  bool CanAttack() const { return canAttack; }

 private:
  /// Tilts the fish nose up (1), level (0) or nose down (-1) for the way it moves.
  void Lean(int upDown);

  bool started = false;
  float initY = 0;
  float moveTo = 0;
  bool canAttack = true;
  engine::Handle<EnemyControllerBase> baseScript;
  engine::Handle<engine::GameObject> camera_;
};
