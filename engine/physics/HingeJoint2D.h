#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsLink.h"

class b2Body;

namespace engine {

/// Pins its object's Rigidbody2D to a fixed point of the world (the body's position when
/// the joint starts) so that it can only turn about it; with the motor on it turns at
/// `motorSpeed` as long as `maxMotorTorque` can hold that speed. The body must be dynamic
/// and must not have a fixed rotation. The pin goes with the component (or its body).
class HingeJoint2D final : public Component {
 public:
  bool useMotor = true;
  /// Degrees per second, counter-clockwise.
  float motorSpeed = 45;
  float maxMotorTorque = 10000;

  void Start() override;
  void OnDestroy() override;
  ~HingeJoint2D() override;

  /// True once the pin holds the body.
  bool pinned() const { return anchor_ != nullptr; }

 private:
  void Unpin();
  b2Body* anchor_ = nullptr;  // a static body of ours at the pivot; the joint hangs on it
  PhysicsLink world_;         // the world the anchor lives in (empty once it is gone)
};

}  // namespace engine
