#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// What each side of a solid contact is told when the contact begins. Valid during the
/// callback only.
struct Collision2D {
  Collider2D* collider = nullptr;     ///< the other collider (never null in a callback)
  Collider2D* ownCollider = nullptr;  ///< this side's collider
  Rigidbody2D* rigidbody = nullptr;   ///< the other collider's body; null for a static collider
  Vec2 normal;            ///< unit, pointing from the other collider towards this one
  Vec2 point;             ///< a world point of the contact
  Vec2 relativeVelocity;  ///< the other side's velocity minus ours at the point, as the contact began

  /// The other collider's object.
  GameObject& gameObject() const;
};

}  // namespace engine
