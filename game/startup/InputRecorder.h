#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Input;
}

/// Writes what a player does in one attempt as a runner input script: key presses and
/// releases, pointer presses, moves and releases (as fractions of the window), button
/// clicks by name and the application losing and regaining focus, each after a "wait"
/// for the frames since the one before. Played back by the headless runner, the script
/// gives the same frames the same input, so the run comes out the same.
///
/// With Timing::Ticks the frames are written as "step" lines with the length each frame
/// had (runs of equal frames in one line), for a window whose frames follow the clock.
class InputRecorder {
 public:
  enum class Timing { Frames, Ticks };
  explicit InputRecorder(std::string path, Timing timing = Timing::Frames,
                         std::string head = "# recorded attempt: play back with --input\n")
      : path_(std::move(path)), out_(std::move(head)), timing_(timing) {}

  /// Once a frame, after the frame's input is applied: what reached the game in it.
  /// `window` is the window's size in pixels; `previousTicks` the length of the frame
  /// before this one (Timing::Ticks only).
  void Observe(const engine::Input& input, bool paused, engine::Vec2 window, std::int64_t previousTicks = 5);
  /// A command line of the script's own ("press Right"), given before the coming frame.
  void Note(const std::string& line);
  /// A button clicked by name before the coming frame (the runner's "click").
  void Click(const std::string& name);
  /// Writes the script (a whole file or nothing); false with the reason in `error`.
  bool Finish(std::string& error);

  const std::string& text() const { return out_; }
  /// The script as it would be written now.
  std::string Script() const;

 private:
  void At(long long frame);
  void FlushRun();
  std::string path_;
  std::string out_ = "# recorded attempt: play back with --input\n";
  long long frames_ = 0;  // frames observed
  long long written_ = 0;  // frames the script has waited so far
  bool paused_ = false;
  Timing timing_;
  std::int64_t runTicks_ = -1;  // Timing::Ticks: frames seen but not yet written
  long long runCount_ = 0;
};
