#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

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
  void SetOffset(Vec2 offset) { offset_ = offset; }
  float friction() const { return friction_; }
  void SetFriction(float f) { friction_ = f; }
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b) { bounciness_ = b; }

  /// The body this collider belongs to, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  /// World position of the shape's centre, from the Transform.
  Vec2 worldCenter() const;
  /// World-space axis-aligned bounds of the shape, from the Transform.
  Rect bounds() const;
  /// True while the physics world has this pair in its table of overlapping pairs.
  bool IsTouching(const Collider2D& other) const;

  void Awake() final;
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  Collider2D() = default;
  /// Size of the shape's box in the object's local units, before scaling.
  virtual Vec2 shapeSize() const = 0;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  bool isTrigger_ = false;
  Vec2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;

  // Kept by the world; the first group is read on every step.
  PhysicsWorld* world_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  b2Body* body_ = nullptr;                    // the body the fixture is on
  const Transform* bodyTransform_ = nullptr;  // that body's object (this one when static)
  Rigidbody2D* rigidbody_ = nullptr;
  const Transform* parentAtAttach_ = nullptr;  // re-parenting looks for the body again
  std::uint32_t slot_ = 0xffffffffu;
  int layer_ = 0;
  bool inWorld_ = false;             // enabled and active: wants a fixture
  bool needsAttach_ = true;
  bool rebuild_ = false;             // rebuild the fixture even if nothing changed
  bool builtTrigger_ = false;
  // What the fixture was built from. The Transform's own values let a root collider on
  // its own body skip the placement when nothing changed.
  Vec3 builtScale_;
  Quat builtRotation_;
  Vec2 builtOffset_;
  Vec2 builtSize_;
  float builtFriction_ = 0;
  float builtBounciness_ = 0;
  Vec2 builtCenter_;
  Vec2 builtHalf_;
  float builtAngle_ = 0;
  b2Body* ownBody_ = nullptr;        // the static body of a collider without Rigidbody2D
  std::uint32_t listIndex_ = 0xffffffffu;
  // The static body's placement (colliders without Rigidbody2D).
  Vec3 ownSyncedPosition_;
  Quat ownSyncedRotation_;
};

}  // namespace engine
