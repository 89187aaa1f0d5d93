#pragma once
#include "engine/core/Component.h"

/// The invisible marker beside a ground edge that turns walking enemies round. Two
/// markers that overlap (at the join of two ground pieces) switch each other off.
class EnemyObstacle : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
};
