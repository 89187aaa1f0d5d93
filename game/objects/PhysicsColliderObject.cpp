#include "game/objects/PhysicsColliderObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

void PhysicsColliderObject::Awake() {
  if (!coll) coll = gameObject().GetComponent<engine::BoxCollider2D>();
}

void PhysicsColliderObject::setEnemyObstaclesPositions() {
  if (!coll) coll = gameObject().GetComponent<engine::BoxCollider2D>();
  if (!coll) return;
  engine::Vec3 p = transform().position();
  engine::Vec2 off = coll->offset();
  engine::Vec2 size = coll->size();
  float cx = p.x + off.x, cy = p.y + off.y;
  float top = cy + size.y / 2 + 0.5f;
  if (auto* l = leftEnemyObstacle.get()) l->transform().SetPosition({cx - size.x / 2 - 0.5f, top, p.z});
  if (auto* r = rightEnemyObstacle.get()) r->transform().SetPosition({cx + size.x / 2 + 0.5f, top, p.z});
}
