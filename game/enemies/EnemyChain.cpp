/*
 * Start settles direction, speed and starting angle, and Update then turns the object by elapsed
 * time while its base has started and time is not stopped.
 */
#include "game/enemies/EnemyChain.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/VariantSupport.h"

void EnemyChain::Start() {
  baseScript = gameObject().GetComponent<EnemyControllerBase>();
  if (!StaticSpeed) {
    direction = random().Value() < 0.5f ? 1 : -1;
    rotateAngle = static_cast<float>(random().Range(50, 80));  // 50 to 79
  }
  angle_ = transform().rotation().EulerDeg().z;
}

void EnemyChain::Update() {
  if (variant::TimeStopped(*this) || !baseScript || !baseScript->Started()) return;
  angle_ -= time().deltaTime * rotateAngle * static_cast<float>(direction);
  // Keeps the angle within one turn, so that it does not grow and lose precision.
  angle_ = std::fmod(angle_, 360.0f);
  transform().SetRotation(engine::Quat::Euler(0, 0, angle_));
}
