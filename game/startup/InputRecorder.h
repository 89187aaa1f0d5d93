#pragma once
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
class InputRecorder {
 public:
  explicit InputRecorder(std::string path) : path_(std::move(path)) {}

  /// Once a frame, after the frame's input is applied: what reached the game in it.
  /// `window` is the window's size in pixels.
  void Observe(const engine::Input& input, bool paused, engine::Vec2 window);
  /// A button clicked by name before the coming frame (the runner's "click").
  void Click(const std::string& name);
  /// Writes the script (a whole file or nothing); false with the reason in `error`.
  bool Finish(std::string& error);

  const std::string& text() const { return out_; }

 private:
  void At(long long frame);
  std::string path_;
  std::string out_ = "# recorded attempt: play back with --input\n";
  long long frames_ = 0;  // frames observed
  long long written_ = 0;  // frames the script has waited so far
  bool paused_ = false;
};
