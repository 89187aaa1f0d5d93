/*
 * Builds the script text in out_ while frames are observed. Each command passes through At first,
 * which writes the time that precedes it, either as a wait for the frames since written_ or by
 * closing the open run of equal frames. Finish adds the remaining time and stores the text.
 */
#include "game/startup/InputRecorder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/input/Input.h"
#include "game/startup/InputScript.h"

namespace {

std::string Number(double v, const char* format) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

}  // namespace

void InputRecorder::FlushRun() {
  if (runCount_ <= 0) return;
  out_ += "step " + std::to_string(runTicks_) + (runCount_ > 1 ? " " + std::to_string(runCount_) : "") + "\n";
  runCount_ = 0;
}

// Adds the open run to a copy, so the recording can go on and the run can still grow.
std::string InputRecorder::Script() const {
  if (timing_ != Timing::Ticks || runCount_ <= 0) return out_;
  return out_ + "step " + std::to_string(runTicks_) + (runCount_ > 1 ? " " + std::to_string(runCount_) : "") + "\n";
}

void InputRecorder::Note(const std::string& line) {
  At(frames_);
  out_ += line + "\n";
}

// The frame is the number of frames that must have run before the next line: with 30 written, 90
// gives "wait 1.000000".
void InputRecorder::At(long long frame) {
  if (timing_ == Timing::Ticks) {
    FlushRun();
    return;
  }
  if (frame <= written_) return;
  // Six decimals: the runner rounds a wait to whole frames, so it gets the same count.
  out_ += "wait " + Number(static_cast<double>(frame - written_) / 60.0, "%.6f") + "\n";
  written_ = frame;
}

void InputRecorder::Observe(const engine::Input& input, bool paused, engine::Vec2 window, std::int64_t previousTicks) {
  long long frame = frames_++;
  // A frame's length is known only one call later, so the first call counts nothing. Lengths 5, 5
  // and 10 become "step 5 2" and "step 10".
  if (timing_ == Timing::Ticks && frame > 0) {
    if (runCount_ > 0 && runTicks_ != previousTicks) FlushRun();
    runTicks_ = previousTicks;
    ++runCount_;
  }
  if (paused != paused_) {
    At(frame);
    out_ += paused ? "background\n" : "foreground\n";
    paused_ = paused;
  }
  for (const engine::Input::KeyChange& k : input.queuedKeyChanges()) {
    std::string name(engine::Input::KeyName(k.key));
    engine::Key parsed;
    if (!InputScript::ScriptKey(name, parsed)) continue;  // window keys (full screen) are not the game's
    At(frame);
    out_ += (k.pressed ? "press " : "release ") + name + "\n";
  }
  for (const engine::Input::PointerEvent& e : input.pointerEvents()) {
    using Phase = engine::Input::PointerPhase;
    At(frame);
    float fx = window.x > 0 ? e.screen.x / window.x : 0, fy = window.y > 0 ? e.screen.y / window.y : 0;
    // A pointer can leave the window, and Parse refuses fractions outside 0 to 1.
    fx = fx < 0 ? 0 : fx > 1 ? 1 : fx;
    fy = fy < 0 ? 0 : fy > 1 ? 1 : fy;
    out_ += std::string("pointer ") + (e.phase == Phase::Press ? "down" : e.phase == Phase::Release ? "up" : "move") +
            " " + std::to_string(e.id) + " " + Number(fx, "%.5f") + " " + Number(fy, "%.5f") + "\n";
  }
}

void InputRecorder::Click(const std::string& name) {
  At(frames_);
  out_ += "click " + name + "\n";
}

bool InputRecorder::Finish(std::string& error) {
  // The runner plays one more frame after the last command.
  if (timing_ == Timing::Ticks) FlushRun();
  else At(frames_ - 1);
  std::filesystem::path path(path_);
  std::filesystem::path temp = path;
  temp += ".part";
  {
    // The inner scope closes the stream before the rename, and a failed write leaves an earlier
    // recording untouched.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f || !(f << out_) || !f.flush()) {
      error = path_ + ": cannot write the recording";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    error = path_ + ": cannot write the recording";
    return false;
  }
  return true;
}
