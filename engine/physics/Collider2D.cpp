#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider2D::~Collider2D() {
  if (world_) world_->UnregisterCollider(*this);
}

void Collider2D::Awake() {
  world_ = PhysicsWorld::Of(gameObject().scene());
  if (world_) world_->RegisterCollider(*this);
}

void Collider2D::OnEnable() {
  if (world_) world_->SetColliderInWorld(*this, true);
}

void Collider2D::OnDisable() {
  if (world_) world_->SetColliderInWorld(*this, false);
}

void Collider2D::OnDestroy() {
  if (world_) world_->UnregisterCollider(*this);
}

void Collider2D::SetTrigger(bool trigger) { isTrigger_ = trigger; }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (!world_) return nullptr;
  return needsAttach_ ? world_->FindBodyFor(*this) : rigidbody_;
}

Vec2 Collider2D::worldCenter() const { return transform().TransformPoint({offset_.x, offset_.y, 0}).xy(); }

Rect Collider2D::bounds() const {
  const Vec2 c = worldCenter();
  const Vec3 s = transform().lossyScale();
  const Vec2 size = shapeSize();
  const float hx = std::fabs(size.x * s.x) * 0.5f, hy = std::fabs(size.y * s.y) * 0.5f;
  const float a = physics_detail::Angle2D(transform().rotation());
  const float ca = std::fabs(std::cos(a)), sa = std::fabs(std::sin(a));
  const float ex = ca * hx + sa * hy, ey = sa * hx + ca * hy;
  return {c.x - ex, c.y - ey, 2 * ex, 2 * ey};
}

bool Collider2D::IsTouching(const Collider2D& other) const { return world_ && world_->AreTouching(*this, other); }

}  // namespace engine
