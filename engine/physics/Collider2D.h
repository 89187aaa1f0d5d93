#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsLink.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

/// A 2D collision shape. It belongs to the nearest Rigidbody2D on its object or above
/// it; with no body anywhere above, it is a static collider. It follows its object's
/// position, rotation and (lossy) scale, its offset and its size; every change is picked
/// up before the next physics step. A trigger reports OnTriggerEnter2D / Stay2D / Exit2D,
/// a solid collider OnCollisionEnter2D, to the enabled components of its own object and
/// of its body's object. Disabling it, deactivating its object or destroying it ends its
/// contacts (the partners get their exits at the next physics step).
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  /// Switchable at any time.
  void SetTrigger(bool trigger);
  /// Centre of the shape in the object's local space (scaled with the object).
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  float friction() const { return friction_; }
  void SetFriction(float f);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);
  /// Size of the shape's box in the object's local units, before scaling.
  virtual Vec2 shapeSize() const = 0;

  /// The body this collider belongs to, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  /// World position of the shape's centre, from the Transform.
  Vec2 worldCenter() const;
  /// World-space axis-aligned bounds of the shape, from the Transform.
  Rect bounds() const;
  /// True while the physics world has this pair in its table of overlapping pairs.
  bool IsTouching(const Collider2D& other) const;
  /// The collider's entry in its physics world.
  const PhysicsLink& physicsLink() const { return link_; }

  void Awake() final;
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  Collider2D() = default;
  /// Tells the world that the shape changed (picked up at the next step).
  void ShapeChanged();

 private:
  void Leave();

  bool isTrigger_ = false;
  Vec2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  PhysicsLink link_;
};

}  // namespace engine
