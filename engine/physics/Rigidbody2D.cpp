/*
 * Keeps a body's settings in the component and mirrors them into a Box2D body while one exists.
 * Awake enters the world and fills the link; OnDestroy or the destructor leaves it. In between,
 * setters store the value first and then pass it on, either directly to the Box2D body or through
 * the world when more than one record is affected. Velocities differ: they live in the Box2D body,
 * and the pending fields serve only while there is none.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Box2D works in radians and this class in degrees: 90 degrees per second divided by this is about
// 1.571 radians per second.
constexpr float kDegPerRad = 180.0f / kPi;
constexpr float kMinMass = 0.0001f;
}  // namespace

Rigidbody2D::~Rigidbody2D() { Leave(); }

// Runs from both OnDestroy and the destructor; clearing the link makes the second call harmless.
// If the world has gone first, world() is null and only the link is reset.
void Rigidbody2D::Leave() {
  if (PhysicsWorld* w = link_.world()) w->RemoveBody(link_.id());
  link_.Clear();
}

void Rigidbody2D::Awake() {
  // In a scene without physics the link stays empty, and the setters then only store their values.
  if (PhysicsWorld* w = PhysicsWorld::Of(gameObject().scene())) w->AddBody(*this, link_);
}

void Rigidbody2D::OnEnable() {
  if (PhysicsWorld* w = link_.world()) w->SetBodySimulated(link_.id(), true);
}

void Rigidbody2D::OnDisable() {
  if (PhysicsWorld* w = link_.world()) w->SetBodySimulated(link_.id(), false);
}

void Rigidbody2D::OnDestroy() { Leave(); }

b2Body* Rigidbody2D::box2dBody() const {
  PhysicsWorld* w = link_.world();
  return w ? w->BodyOf(link_.id()) : nullptr;
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (PhysicsWorld* w = link_.world()) w->BodyTypeChanged(link_.id());
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  b2Body* body = box2dBody();
  if (!body) return;
  body->SetGravityScale(scale);
  // A sleeping body is not integrated, so without waking it would ignore the new gravity scale.
  if (body->GetType() != b2_staticBody) body->SetAwake(true);
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (b2Body* body = box2dBody()) body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (b2Body* body = box2dBody()) body->SetAngularDamping(drag);
}

void Rigidbody2D::SetMass(float mass) {
  // Zero, negative and NaN masses all fail the comparison and become kMinMass, which keeps the
  // division by mass_ in AddForce finite.
  mass_ = mass > kMinMass ? mass : kMinMass;
  if (PhysicsWorld* w = link_.world()) w->MassChanged(link_.id());
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  b2Body* body = box2dBody();
  if (!body) return;
  body->SetFixedRotation(fixed);
  // Box2D's SetFixedRotation recomputes mass from the fixtures' densities, so the world must be
  // told afterwards. The link's world cannot be null here, as a body was just found through it.
  link_.world()->MassChanged(link_.id());
}

void Rigidbody2D::SetInterpolation(RigidbodyInterpolation2D mode) {
  if (mode == interpolation_) return;
  interpolation_ = mode;
  if (PhysicsWorld* w = link_.world()) w->InterpolationChanged(link_.id());
}

void Rigidbody2D::CarryTo(Vec3 position) {
  // Must be read before SetPosition overwrites it. Note the spaces: `from` is local, while
  // `position` is in world space.
  const Vec3 from = transform().localPosition();
  transform().SetPosition(position);
  if (PhysicsWorld* w = link_.world()) w->BodyCarried(link_.id(), from);
}

Vec2 Rigidbody2D::velocity() const {
  const b2Body* body = box2dBody();
  if (!body) return pendingVelocity_;
  const b2Vec2& v = body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (b2Body* body = box2dBody()) body->SetLinearVelocity(b2Vec2(v.x, v.y));
  else pendingVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
  const b2Body* body = box2dBody();
  return body ? body->GetAngularVelocity() * kDegPerRad : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degPerSecond) {
  if (b2Body* body = box2dBody()) body->SetAngularVelocity(degPerSecond / kDegPerRad);
  else pendingAngularVelocity_ = degPerSecond;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  // Checked before looking for a body, so that a kinematic or static body does not gather pending
  // velocity either.
  if (type_ != BodyType2D::Dynamic) return;
  b2Body* body = box2dBody();
  // A plain force is dropped here, having no step to act over. An impulse of (6, 0) on mass 2 adds
  // (3, 0) to the pending velocity.
  if (!body) {
    // Before the body exists an impulse is a change of the starting velocity.
    if (mode == ForceMode2D::Impulse) pendingVelocity_ = pendingVelocity_ + force * (1.0f / mass_);
    return;
  }
  if (mode == ForceMode2D::Impulse) body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
  else body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

Vec2 Rigidbody2D::position() const {
  const b2Body* body = box2dBody();
  // Once a body exists its own position is returned, which can lag behind a Transform moved since
  // the last step.
  if (!body) return transform().position().xy();
  const b2Vec2& p = body->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  const b2Body* body = box2dBody();
  if (!body) return physics_detail::Angle2D(transform().rotation()) * kDegPerRad;
  return body->GetAngle() * kDegPerRad;
}

bool Rigidbody2D::IsSleeping() const {
  const b2Body* body = box2dBody();
  // Without a body the answer is false, not asleep.
  return body && !body->IsAwake();
}

void Rigidbody2D::WakeUp() {
  b2Body* body = box2dBody();
  if (body && body->GetType() != b2_staticBody) body->SetAwake(true);
}

}  // namespace engine
