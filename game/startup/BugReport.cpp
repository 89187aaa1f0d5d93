/*
 * Keeps a replayable script of the current level and saves it on F8 or on a fatal signal.
 * LevelStarting stores the starting state as header text and begins a new recorder, which Observe
 * then feeds once a frame. Both ways of saving put the header before the input, but Write uses
 * file streams, while the signal handler writes to a descriptor at a path InstallCrashHandler
 * prepared. Before the first LevelStarting there is no recorder, and no report is written.
 */
#include "game/startup/BugReport.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <variant>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/services/SettingsStore.h"
#include "game/startup/CommandLine.h"
#include "game/startup/InputScript.h"
#include "game/state/GameManager.h"

namespace {

BugReporter* g_reporter = nullptr;  // the one whose report a crash writes

// Bytes are compared as unsigned, so UTF-8 bytes from 0x80 up pass instead of counting as negative
// values below 0x20.
bool Printable(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// One write may take only part of the data, so the loop sends the rest; the first error or
// zero-length write ends it.
void WriteAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w <= 0) return;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

}  // namespace

BugReporter::BugReporter(engine::App& app, std::string folder) : app_(app), folder_(std::move(folder)) {}

BugReporter::~BugReporter() {
  if (g_reporter == this) g_reporter = nullptr;
}

// Must run before the level draws a random number or advances a clock, since the header has to
// hold the values the replay starts from.
void BugReporter::LevelStarting() {
  GameManager& gm = GameManager::Instance();
  std::string h = "# A bug report: play it back with game --headless --input THIS_FILE\n";
  h += "version " + CommandLine::VersionLine().substr(CommandLine::VersionLine().find(' ') + 1) + "\n";
  h += "level " + std::to_string(gm.CurrentLevel > 0 ? gm.CurrentLevel : 1) + "\n";
  const engine::Vec2 window = app_.platform().ScreenSize();
  if (window.x >= 1 && window.y >= 1)
    h += "size " + std::to_string(static_cast<int>(window.x)) + "x" + std::to_string(static_cast<int>(window.y)) + "\n";
  const auto state = app_.context().random.State();
  h += "random " + std::to_string(state[0]) + " " + std::to_string(state[1]) + " " + std::to_string(state[2]) + " " +
       std::to_string(state[3]) + "\n";
  const engine::Time& t = app_.context().time;
  h += "clock " + std::to_string(t.frameCount) + " " + std::to_string(t.unscaledTicks) + " " +
       std::to_string(t.gameTicks) + " " + std::to_string(t.physicsTicks) + "\n";
  for (const auto& [key, value] : app_.settings().All()) {
    // Setting lines read "pref KEY=VALUE", so a key holding a space, an equals sign or a control
    // character would blur where it ends and is skipped.
    if (!Printable(key) || key.find('=') != std::string::npos || key.find(' ') != std::string::npos) continue;
    if (const int* i = std::get_if<int>(&value)) {
      h += "pref " + key + "=" + std::to_string(*i) + "\n";
    } else {
      const std::string& text = std::get<std::string>(value);
      if (Printable(text)) h += "pref-text " + key + "=" + text + "\n";
      else h += "# " + key + " holds a line break and is left out\n";
    }
  }
  header_ = std::move(h);
  // The new recorder drops the previous level's input, so the script belongs to the header just
  // stored.
  recorder_ = std::make_unique<InputRecorder>("", InputRecorder::Timing::Ticks, "");
  // Keys already held when the level starts are held in the replay too.
  const engine::Input& input = app_.input();
  for (const char* name : InputScript::kKeys) {
    engine::Key k;
    if (InputScript::ScriptKey(name, k) && input.GetKey(k)) recorder_->Note(std::string("press ") + name);
  }
}

void BugReporter::Observe() {
  if (!recorder_) return;
  // Recorded before the F8 test, so the report includes the frame in which the key was pressed.
  recorder_->Observe(app_.input(), app_.paused(), app_.platform().ScreenSize(), app_.lastFrameTicks());
  if (app_.windowEvents().functionKeys & (1u << 8)) {
    std::string error;
    std::string path = Write(error);
    if (path.empty()) engine::Log::Error("bug report: " + error);
    else std::printf("game: bug report written to %s\n", path.c_str());
  }
}

std::string BugReporter::Bundle() const {
  if (!recorder_) return {};
  return header_ + recorder_->Script();
}

std::string BugReporter::Write(std::string& error) {
  if (!recorder_) {
    error = "no level has started yet";
    return {};
  }
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // The stamp counts whole seconds, so later reports add a counter: "report-STAMP.txt", then
  // "report-STAMP-1.txt". It rises on failed attempts too.
  std::string name = "report-" + Stamp() + (reports_ > 0 ? "-" + std::to_string(reports_) : "") + ".txt";
  ++reports_;
  std::filesystem::path path = std::filesystem::path(folder_) / name;
  // The text goes to a .part file that is renamed once complete, so a half-written report does not
  // appear under the final name.
  std::filesystem::path part = path;
  part += ".part";
  {
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    if (!f || !(f << Bundle()) || !f.flush()) {
      error = "cannot write " + path.string();
      std::filesystem::remove(part, ec);
      return {};
    }
  }
  std::filesystem::rename(part, path, ec);
  if (ec) {
    std::filesystem::remove(part, ec);
    error = "cannot write " + path.string();
    return {};
  }
  return path.string();
}

void BugReporter::InstallCrashHandler() {
  g_reporter = this;
  // The path is built now because building strings can allocate memory, which a signal handler
  // must not do. The process id keeps two games started in the same second apart.
  crashPath_ = (std::filesystem::path(folder_) / ("crash-" + Stamp() + "-" + std::to_string(::getpid()) + ".txt")).string();
  struct sigaction sa {};
  sa.sa_handler = &BugReporter::OnFatalSignal;
  sigemptyset(&sa.sa_mask);
  // The signal returns to its default action when the handler is entered, so raising it again at
  // the end kills the process instead of running the handler twice.
  sa.sa_flags = SA_RESETHAND;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &sa, nullptr);
  std::error_code ec;
  // The handler only opens a file, so the folder has to exist beforehand.
  std::filesystem::create_directories(folder_, ec);
}

void BugReporter::OnFatalSignal(int sig) {
  // Only calls that are safe in a signal handler; the strings are read as they stand.
  if (BugReporter* r = g_reporter; r && r->recorder_) {
    const int fd = ::open(r->crashPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
      WriteAll(fd, r->header_.data(), r->header_.size());
      const std::string& body = r->recorder_->text();
      WriteAll(fd, body.data(), body.size());
      static const char kEnd[] = "# the game stopped here on a fatal signal\n";
      WriteAll(fd, kEnd, sizeof kEnd - 1);
      ::close(fd);
      static const char kTold[] = "game: crashed; a bug report was written to the reports folder\n";
      WriteAll(STDERR_FILENO, kTold, sizeof kTold - 1);
    }
  }
  ::raise(sig);
}
