#pragma once
#include "engine/core/Component.h"

class EnemyControllerBase;

/// A flier that patrols by its base's walking between where it starts and
/// `changeDirectionAfterDistance` units to the left of that, turning at either end.
class EnemyBird : public engine::Component {
 public:
  int changeDirectionAfterDistance = 5;

  void Start() override;
  void FixedUpdate() override;

 private:
  float initX = 0;
  EnemyControllerBase* baseScript = nullptr;
};
