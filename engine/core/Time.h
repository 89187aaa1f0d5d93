#pragma once
#include <cmath>
#include <cstdint>

namespace engine {

/// The clocks of the frame loop. Game time is counted in integer ticks of 1/300 s
/// (a 60 Hz frame is 5 ticks, a physics step 6) so that runs are exactly repeatable.
struct Time {
  static constexpr std::int64_t kTicksPerSecond = 300;
  static constexpr std::int64_t kFixedStepTicks = 6;
  static constexpr std::int64_t kMaxFrameTicks = 100;  // a stalled frame counts as at most 1/3 s

  float timeScale = 1.0f;
  const float fixedDeltaTime = 0.02f;

  /// Game seconds of this frame (fixedDeltaTime while FixedUpdate runs).
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  /// Game time in seconds since start (during FixedUpdate: the physics clock).
  double time = 0;
  double unscaledTime = 0;
  /// Real seconds since start: the wall clock in a window, frames / 60 headless.
  double realtimeSinceStartup = 0;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;

  std::int64_t gameTicks = 0;     // scaled game time
  std::int64_t physicsTicks = 0;  // game time the physics has reached
  std::int64_t unscaledTicks = 0;
  double scaledRemainder = 0;     // fraction of a tick carried between frames
  /// Real time past the whole ticks handed to this frame, in ticks [0, 1) (a windowed
  /// run's clock; 0 when frames are whole ticks). Only drawing reads it: game logic
  /// stays on whole ticks.
  double tickFraction = 0;

  static std::int64_t SecondsToTicks(double s) {
    if (!(s > 0)) return 0;
    double t = s * static_cast<double>(kTicksPerSecond);
    if (t > 9.0e15) return static_cast<std::int64_t>(9.0e15);
    double r = std::round(t);
    if (std::fabs(t - r) < 1e-4) return static_cast<std::int64_t>(r);
    return static_cast<std::int64_t>(std::ceil(t));
  }
  static double TicksToSeconds(std::int64_t t) { return static_cast<double>(t) / kTicksPerSecond; }
};

}  // namespace engine
