#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// The speedrun clock on the HUD, off unless the stored integer SPEEDRUN_TIMER is 1: the
/// level's time and the run's total to the hundredth, and the level's best.
///
/// Both clocks run on game time from the end of the get-ready panel until the player
/// touches the flag (or a boss falls), dies, or the level is left: the pause panel, the
/// store and every other panel that stops time do not count. The run is every attempt
/// since the game started or since the menu button last left a level (restarts, deaths
/// and the next-level button go on with it). A level finished in less than its stored
/// best (SPEEDRUN_BEST followed by the level number, in hundredths of a second) stores the
/// new best; an attempt that began at a checkpoint does not, as it skipped part of the level.
class SpeedrunTimer : public engine::Component {
 public:
  /// The labels: the level's time (large), and the run's total with the best under it.
  engine::Handle<engine::GameObject> levelText, runText;
  /// The get-ready panel: the clock starts once it is gone.
  engine::Handle<engine::GameObject> getReady;

  void Start() override;
  void Update() override;

  bool on() const { return on_; }
  /// Hundredths of a second, rounded down.
  int levelHundredths() const { return Hundredths(levelSeconds_); }
  int runHundredths() const;
  /// The level's stored best in hundredths, or 0 when none is stored.
  int bestHundredths() const { return best_; }

  /// Whole hundredths in `seconds` (a hair of rounding error counted in: 60 frames of
  /// 1/60 s are one second).
  static int Hundredths(double seconds);
  /// "m:ss.hh" (minutes as many digits as they take) into `out`, which holds 24 chars;
  /// returns the length written.
  static int Format(int hundredths, char* out);

  /// The stored keys: the switch, and the best of a level (the key followed by its number).
  static constexpr const char* kSwitchKey = "SPEEDRUN_TIMER";
  static constexpr const char* kBestKey = "SPEEDRUN_BEST";

 private:
  void Stop(bool finished);
  void Show();

  bool on_ = false;
  bool running_ = true;
  bool fromCheckpoint_ = false;
  double levelSeconds_ = 0;
  int best_ = 0;
  int levelShown_ = -1, runShown_ = -1, bestShown_ = -1;
  engine::Handle<engine::Text> levelLabel_, runLabel_;
};
