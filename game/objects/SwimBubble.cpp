/*
 * Starts one linear upward tween on waking, timed from the starting depth so that the speed is the
 * same from any depth, and destroys the object when the tween completes.
 */
#include "game/objects/SwimBubble.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace {
constexpr float kSurfaceY = 15;
constexpr float kSecondsPerUnit = 0.1f;  // 10 units a second
}  // namespace

SwimBubble::SwimBubble() { Method("Destroy", &SwimBubble::Destroy); }

void SwimBubble::Awake() {
  engine::TweenParams p;
  float rise = kSurfaceY - transform().position().y;
  // From y 5 the rise is 10 units and takes 1 second; at or above the surface the time is 0, never
  // negative.
  p.time = rise > 0 ? rise * kSecondsPerUnit : 0.0f;
  p.ease = engine::Ease::Linear;
  p.onComplete = engine::TweenCallback::To(*this, &SwimBubble::Destroy);
  scenes().tweens().MoveY(gameObject(), kSurfaceY, std::move(p));
}

void SwimBubble::Destroy() { scenes().Destroy(&gameObject()); }
