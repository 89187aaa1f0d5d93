#pragma once
#include "engine/core/Component.h"

/// A spinning saw blade: turns by `rotateAngle` degrees about z every frame (per frame,
/// not per second), from its creation on, whether or not the enemy base has started.
class EnemySaw : public engine::Component {
 public:
  float rotateAngle = 1;

  void Update() override;
};
