#pragma once
#include <fcntl.h>
#include <unistd.h>

namespace engine {

/// While alive, what anything in the process writes to stderr goes nowhere. Wraps calls
/// into system libraries that print their own diagnostics (the sound stack prints a
/// dozen lines when there is no sound card); the caller reports the outcome in one line
/// of its own once the silencer is gone. Not for use across threads that log.
class QuietStderr {
 public:
  QuietStderr() {
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace engine
