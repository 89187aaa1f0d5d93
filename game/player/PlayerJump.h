#pragma once

/// The player's jump tuning, shared by the controller that plays it and the level lint
/// that checks maps against it: one place for the numbers, and a flight stepped the way
/// the physics steps it, so a map check never guesses how high he gets.
namespace PlayerJump {

/// Upward speed of a jump (and of a stomp's bounce).
constexpr float kJumpSpeed = 20;
/// A held jump keeps its full speed up to this height above the take-off point...
constexpr float kMaxJumpRise = 5.1f;
/// ...and while it still climbs faster than this.
constexpr float kMinJumpSpeed = 3.0f;
/// Extra downward speed added on every physics step of a fall.
constexpr float kFallAcceleration = 1.5f;
/// Drag while he rises or stands; none while he falls.
constexpr float kRisingDrag = 3;
/// Walking and running speeds on the ground and in the air.
constexpr float kWalkSpeed = 11;
constexpr float kRunSpeed = 18;
/// The physics world's gravity and the physics step the game runs at.
constexpr float kWorldGravity = -9.81f;
constexpr float kPhysicsStep = 0.02f;

/// A jump from flat ground back down to the take-off height.
struct Flight {
  float rise = 0;      ///< of his feet above the take-off point
  float seconds = 0;   ///< in the air
  float distance = 0;  ///< covered at `speed` along the way
};

/// Steps a jump launched at `launchSpeed` (kJumpSpeed, or a trampoline's throw) with the
/// controller's rules: `held` keeps the jump control down (only a jump can be held; a
/// throw is not prolonged), `speed` is his walking or running speed, 0 standing.
/// `gravityScale` is his body's.
Flight Fly(float launchSpeed, bool held, float speed, float gravityScale);

}  // namespace PlayerJump
