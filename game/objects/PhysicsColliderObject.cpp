#include "game/objects/PhysicsColliderObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

namespace {
/// The side strips' thickness, and how far below the top they end.
constexpr float kSideThickness = 0.1f;
constexpr float kSideTopInset = 0.1f;

/// A strip on the face at local x `face`, reaching inwards; the strip object sits at
/// the piece's origin, so the piece's local units are its own.
void FitSide(engine::GameObject* side, float face, float inward, engine::Vec2 off, engine::Vec2 size) {
  if (!side) return;
  auto* box = side->GetComponent<engine::BoxCollider2D>();
  if (!box) return;
  float thickness = kSideThickness < size.x / 2 ? kSideThickness : size.x / 2;
  float inset = kSideTopInset < size.y / 2 ? kSideTopInset : size.y / 2;
  box->SetSize({thickness, size.y - inset});
  box->SetOffset({face + inward * thickness / 2, off.y - inset / 2});
}
}  // namespace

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
  FitSide(leftSide.get(), off.x - size.x / 2, 1, off, size);
  FitSide(rightSide.get(), off.x + size.x / 2, -1, off, size);
}
