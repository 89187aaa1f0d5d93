#pragma once
#include "engine/core/Component.h"

class EnemyControllerBase;

/// A ball on a chain turning round its anchor once its base has started: `rotateAngle`
/// degrees a second, clockwise when `direction` is 1. Unless `StaticSpeed`, each chain
/// draws its direction and a speed of 50 to 79 degrees a second when it is created.
class EnemyChain : public engine::Component {
 public:
  float rotateAngle = 1;
  bool StaticSpeed = false;

  void Start() override;
  void Update() override;

  int Direction() const { return direction; }

 private:
  int direction = 1;
  EnemyControllerBase* baseScript = nullptr;
  float angle_ = 0;  ///< degrees about z, kept here so the turn does not drift
};
