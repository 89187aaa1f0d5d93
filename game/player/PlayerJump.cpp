#include "game/player/PlayerJump.h"

namespace PlayerJump {

Flight Fly(float launchSpeed, bool held, float speed, float gravityScale) {
  // As one physics step runs: the controller's FixedUpdate sets the speeds and the drag,
  // then the world integrates (gravity, then the drag as a damping factor, then the
  // position). The held jump's top-up runs on frames; stepping it every physics step is
  // the most it can do.
  Flight f;
  float vy = launchSpeed, y = 0;
  const float g = kWorldGravity * gravityScale;
  for (int step = 0; step < 100000; ++step) {
    if (held && launchSpeed == kJumpSpeed && y < kMaxJumpRise && vy > kMinJumpSpeed) vy = kJumpSpeed;
    float drag = kRisingDrag;
    if (vy < 0) {
      drag = 0;
      vy -= kFallAcceleration;
    }
    const float damping = 1.0f / (1.0f + kPhysicsStep * drag);
    vy = (vy + kPhysicsStep * g) * damping;
    y += kPhysicsStep * vy;
    f.distance += kPhysicsStep * speed * damping;
    f.seconds += kPhysicsStep;
    if (y > f.rise) f.rise = y;
    if (y <= 0 && vy < 0) break;
  }
  return f;
}

}  // namespace PlayerJump
