#pragma once
#include "engine/core/Component.h"

class EnemyControllerBase;

/// A flier that bobs on the spot once its base has started: up `moveDistance` in
/// `delay` s and back down in `delay` s, without a pause, for as long as it lives.
class EnemyBee : public engine::Component {
 public:
  EnemyBee();

  float delay = 3;
  float moveDistance = 1;

  void Start() override;
  void Update() override;

  void moveUp();
  void moveDown();

 private:
  float moveTo = 0;
  bool started = false;
  EnemyControllerBase* baseScript = nullptr;
  float initY = 0;
};
