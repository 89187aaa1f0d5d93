/*
 * Pins a body by making a static anchor body at its position and joining the two with a revolute
 * joint. The motor fields are read once, in Start, when the joint is built. Unpin runs from
 * OnDestroy and the destructor, and reaches the anchor through the stored link, so that it is
 * destroyed only while its world is still there.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr float kRadPerDeg = kPi / 180.0f;
}

HingeJoint2D::~HingeJoint2D() { Unpin(); }

void HingeJoint2D::Start() {
  if (anchor_) return;
  auto* rb = gameObject().GetComponent<Rigidbody2D>();
  b2Body* body = rb ? rb->box2dBody() : nullptr;
  PhysicsWorld* world = rb ? rb->physicsLink().world() : nullptr;
  if (!body || !world) {
    Log::Error("HingeJoint2D on \"" + gameObject().name() + "\": the object has no body in a physics world");
    return;
  }
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = body->GetPosition();
  anchor_ = world->box2d().CreateBody(&def);
  world_ = rb->physicsLink();
  b2RevoluteJointDef jd;
  jd.Initialize(anchor_, body, body->GetPosition());
  jd.enableMotor = useMotor;
  // Box2D takes radians per second: 45 degrees per second becomes about 0.785.
  jd.motorSpeed = motorSpeed * kRadPerDeg;
  jd.maxMotorTorque = maxMotorTorque;
  world->box2d().CreateJoint(&jd);
}

void HingeJoint2D::OnDestroy() { Unpin(); }

void HingeJoint2D::Unpin() {
  // Destroying the anchor also ends the joint, if the plank's body has not ended it first.
  if (anchor_)
    if (PhysicsWorld* w = world_.world()) w->box2d().DestroyBody(anchor_);
  anchor_ = nullptr;
  world_.Clear();
}

}  // namespace engine
