#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

#include "engine/platform/EventMapper.h"
#include "game/startup/InputScript.h"

namespace engine {
class App;
}

/// Plays an input script against the running app at 60 frames a second and reports
/// the state of the level as one JSON object.
class HeadlessRunner {
 public:
  HeadlessRunner(engine::App& app, InputScript script, double maxSeconds, bool hasScript = true);
  /// Clicks by name are also written to `recorder` (the app's input observer records the rest).
  void SetRecorder(class InputRecorder* recorder) { recorder_ = recorder; }
  /// Runs until the last command is done or the time limit is reached; without a
  /// script, until the time limit.
  void Run();
  /// The summary, read from the live objects of the scene.
  std::string SummaryJson() const;

 private:
  void Step();
  bool EventReached(const InputScript::Command& until) const;
  bool OutOfTime() const;
  /// `touch` and `untouch`: a finger of its own for each control touched.
  void Touch(const InputScript::Command& c);
  void Untouch(const InputScript::Command& c);
  struct Finger {
    std::string control;
    int id;
    engine::Vec2 at;  // window pixels
  };
  std::vector<Finger> fingers_;
  /// Physical keys and pad buttons of `key` and `pad` lines, mapped as a window maps them.
  engine::EventMapper physical_;
  void Physical(const InputScript::Command& c);
  engine::App& app_;
  InputScript script_;
  long long maxFrames_;
  long long frames_ = 0;
  bool hasScript_;
  class InputRecorder* recorder_ = nullptr;
};
