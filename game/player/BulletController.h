#pragma once
#include "engine/core/Component.h"

/// A projectile of the player. Enemies spend an active one on contact (`Disable`). Its
/// flight, lifetime and the weapons that fire it come with the weapons.
class BulletController : public engine::Component {
 public:
  bool isActive = true;
  /// Spent: no longer active, and the object goes.
  void Disable();
};
