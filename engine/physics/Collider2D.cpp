/*
 * Ties a collider to its scene's physics world through one link, which Awake has the world fill
 * and Leave clears; while the link has no world, each notification is skipped. Setters store the
 * new value first and then report a general change, not the value itself. Centre and bounds come
 * from the Transform, offset and size alone, so they need no world.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider2D::~Collider2D() { Leave(); }

// Runs from both OnDestroy and the destructor; clearing the link keeps the second run from
// removing the entry again.
void Collider2D::Leave() {
  if (PhysicsWorld* w = link_.world()) w->RemoveCollider(link_.id());
  link_.Clear();
}

void Collider2D::Awake() {
  if (PhysicsWorld* w = PhysicsWorld::Of(gameObject().scene())) w->AddCollider(*this, link_);
}

void Collider2D::OnEnable() {
  if (PhysicsWorld* w = link_.world()) w->SetColliderInWorld(link_.id(), true);
}

void Collider2D::OnDisable() {
  if (PhysicsWorld* w = link_.world()) w->SetColliderInWorld(link_.id(), false);
}

void Collider2D::OnDestroy() { Leave(); }

void Collider2D::ShapeChanged() {
  if (PhysicsWorld* w = link_.world()) w->ColliderChanged(link_.id());
}

void Collider2D::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetFriction(float f) {
  friction_ = f;
  ShapeChanged();
}

void Collider2D::SetBounciness(float b) {
  bounciness_ = b;
  ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  PhysicsWorld* w = link_.world();
  return w ? w->AttachedBody(link_.id()) : nullptr;
}

Vec2 Collider2D::worldCenter() const { return transform().TransformPoint({offset_.x, offset_.y, 0}).xy(); }

Rect Collider2D::bounds() const {
  const Vec2 c = worldCenter();
  const Vec3 s = transform().lossyScale();
  const Vec2 size = shapeSize();
  const float hx = std::fabs(size.x * s.x) * 0.5f, hy = std::fabs(size.y * s.y) * 0.5f;
  const float a = physics_detail::Angle2D(transform().rotation());
  const float ca = std::fabs(std::cos(a)), sa = std::fabs(std::sin(a));
  // Half extents of the box around the rotated box: hx = 2, hy = 1 at 90 degrees give ex = 1, ey =
  // 2.
  const float ex = ca * hx + sa * hy, ey = sa * hx + ca * hy;
  return {c.x - ex, c.y - ey, 2 * ex, 2 * ey};
}

bool Collider2D::IsTouching(const Collider2D& other) const { return link_.world() && link_.world()->AreTouching(*this, other); }

}  // namespace engine
