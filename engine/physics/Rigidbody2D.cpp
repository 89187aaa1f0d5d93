#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr float kDegPerRad = 180.0f / kPi;
constexpr float kMinMass = 0.0001f;
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->UnregisterBody(*this);
}

void Rigidbody2D::Awake() {
  world_ = PhysicsWorld::Of(gameObject().scene());
  if (world_) world_->RegisterBody(*this);
}

void Rigidbody2D::OnEnable() {
  if (world_) world_->SetBodySimulated(*this, true);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->SetBodySimulated(*this, false);
}

void Rigidbody2D::OnDestroy() {
  if (world_) world_->UnregisterBody(*this);
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (world_) world_->ApplyBodyType(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (!body_) return;
  body_->SetGravityScale(scale);
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetMass(float mass) {
  mass_ = mass > kMinMass ? mass : kMinMass;
  if (world_) world_->ApplyMass(*this);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  if (!body_) return;
  body_->SetFixedRotation(fixed);
  if (world_) world_->ApplyMass(*this);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return pendingVelocity_;
  const b2Vec2& v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
  else pendingVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kDegPerRad : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degPerSecond) {
  if (body_) body_->SetAngularVelocity(degPerSecond / kDegPerRad);
  else pendingAngularVelocity_ = degPerSecond;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (type_ != BodyType2D::Dynamic) return;
  if (!body_) {
    // Before the body exists an impulse is a change of the starting velocity.
    if (mode == ForceMode2D::Impulse) pendingVelocity_ = pendingVelocity_ + force * (1.0f / mass_);
    return;
  }
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
  else body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

Vec2 Rigidbody2D::position() const {
  if (!body_) return transform().position().xy();
  const b2Vec2& p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  if (!body_) return physics_detail::Angle2D(transform().rotation()) * kDegPerRad;
  return body_->GetAngle() * kDegPerRad;
}

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_ && body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

}  // namespace engine
