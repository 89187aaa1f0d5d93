#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

/// A solid ground or wall piece from the map. Places its two enemy obstacles half a
/// tile beyond each end and half a tile above its top, so walking enemies turn at edges,
/// and fits its two side strips (tagged "PhysicsCollider", met by projectiles only) on
/// its left and right faces, a little below its top: a bomb thrown against the side
/// stops there, one rolling on the top keeps bouncing.
class PhysicsColliderObject : public engine::Component {
 public:
  engine::Handle<engine::GameObject> leftEnemyObstacle;
  engine::Handle<engine::GameObject> rightEnemyObstacle;
  engine::Handle<engine::GameObject> leftSide;
  engine::Handle<engine::GameObject> rightSide;
  engine::BoxCollider2D* coll = nullptr;

  void Awake() override;
  /// Called by the level builder right after it has sized the collider.
  void setEnemyObstaclesPositions();
};
