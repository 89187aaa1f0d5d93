#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/startup/InputRecorder.h"

namespace engine {
class App;
class Scene;
}  // namespace engine

/// Bug reports that replay themselves. From the moment each level starts, what the player
/// does is kept as a runner input file whose header gives the game's version, the level,
/// the window's size, the random stream and every stored setting as they stood when the
/// level began. F8 writes it to the reports folder; so does a crash (best effort, from
/// the signal handler). `game --headless --input REPORT` then plays the same moments.
class BugReporter {
 public:
  BugReporter(engine::App& app, std::string folder);
  ~BugReporter();
  BugReporter(const BugReporter&) = delete;
  BugReporter& operator=(const BugReporter&) = delete;

  /// Called as a level's scene starts to be built, before anything in it runs.
  void LevelStarting();
  /// Once a frame, after the frame's input is applied: keeps it, and writes a report
  /// when F8 was pressed.
  void Observe();
  /// Writes the report of the level so far; its path, or "" with the reason in `error`.
  std::string Write(std::string& error);
  /// The report as it would be written now ("" before a level started).
  std::string Bundle() const;
  /// Writes the report when the process dies of a fatal signal, then lets it die.
  void InstallCrashHandler();

  const std::string& folder() const { return folder_; }

 private:
  static void OnFatalSignal(int sig);
  engine::App& app_;
  std::string folder_;
  std::string header_;
  std::unique_ptr<InputRecorder> recorder_;
  std::string crashPath_;
  int reports_ = 0;
};
