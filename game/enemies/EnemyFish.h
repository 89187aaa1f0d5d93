#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class EnemyControllerBase;

/// A fish of the underwater bonus area: it swims by the enemy base's walking and is
/// removed, without score, once it is within 4 units of the area's left end.
class EnemyFish : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  engine::Handle<EnemyControllerBase> baseScript;
};
