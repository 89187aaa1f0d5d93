#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsLink.h"

class b2Body;

namespace engine {

enum class BodyType2D { Dynamic, Kinematic, Static };

/// How a body is drawn between physics steps: interpolated between its last two
/// step states (smooth at any frame rate), or where its last step left it.
enum class RigidbodyInterpolation2D { Interpolate, None };

/// How AddForce applies its vector: as a force over the next step, or as an impulse
/// (an immediate change of momentum).
enum class ForceMode2D { Force, Impulse };

/// A 2D rigid body. Its object's Transform places it: moving the Transform by code or
/// by a tween teleports the body before the next physics step, and after each step the
/// body's position (and, unless the rotation is fixed, its rotation about z) is written
/// back to the Transform. Colliders on this object and on its children (down to the next
/// Rigidbody2D) are its shapes. Settings made before the body exists are kept and
/// applied when it is created (at Awake).
class Rigidbody2D final : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  BodyType2D bodyType() const { return type_; }
  /// Switchable at any time, also from a contact callback; continuing overlaps survive.
  void SetBodyType(BodyType2D type);
  bool isKinematic() const { return type_ == BodyType2D::Kinematic; }

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// Linear drag: velocity damping per second.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  /// The body's total mass, whatever the sizes of its colliders (dynamic bodies only).
  float mass() const { return mass_; }
  void SetMass(float mass);
  bool fixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool fixed);
  /// Drawing only; the simulated position is the same either way (see MotionSmoothing).
  RigidbodyInterpolation2D interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation2D mode);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degPerSecond);
  /// Applied at the centre of mass; wakes the body. Dynamic bodies only.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

  /// Puts the object at world `position` exactly as Transform::SetPosition does (the body
  /// follows at the next step), but drawn sliding there with the step instead of jumping:
  /// for a body carried by what it stands on, called from a contact callback of the step.
  void CarryTo(Vec3 position);

  /// The body's own position and rotation (degrees); the Transform's until the body exists.
  Vec2 position() const;
  float rotation() const;
  bool IsSleeping() const;
  void WakeUp();

  /// The Box2D body (null before Awake and after destruction). For tools and benchmarks.
  b2Body* box2dBody() const;

  void Awake() final;
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 /// The body's entry in its physics world.
  const PhysicsLink& physicsLink() const { return link_; }

 private:
  void Leave();

  BodyType2D type_ = BodyType2D::Dynamic;
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float mass_ = 1.0f;
  bool fixedRotation_ = false;
  RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::Interpolate;
  Vec2 pendingVelocity_;
  float pendingAngularVelocity_ = 0;
  PhysicsLink link_;
};

}  // namespace engine
