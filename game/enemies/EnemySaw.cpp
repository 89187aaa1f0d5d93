/*
 * Adds a fixed step to the current z angle on each update, except while time is stopped.
 */
#include "game/enemies/EnemySaw.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/enemies/VariantSupport.h"

void EnemySaw::Update() {
  if (variant::TimeStopped(*this)) return;
  engine::Transform& t = transform();
  t.SetRotation(engine::Quat::Euler(0, 0, t.rotation().AngleZDeg() + rotateAngle));
}
