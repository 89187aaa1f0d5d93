#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

/// A solid ground or wall piece from the map. Places its two enemy obstacles half a
/// tile beyond each end and half a tile above its top, so walking enemies turn at edges.
class PhysicsColliderObject : public engine::Component {
 public:
  engine::Handle<engine::GameObject> leftEnemyObstacle;
  engine::Handle<engine::GameObject> rightEnemyObstacle;
  engine::BoxCollider2D* coll = nullptr;

  void Awake() override;
  /// Called by the level builder right after it has sized the collider.
  void setEnemyObstaclesPositions();
};
