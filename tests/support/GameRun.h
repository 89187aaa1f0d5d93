#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testutil {

struct RunResult {
  int exitCode = -1;
  std::string out;
};

/// Runs the game binary headless with `args` (shell words); stdout is kept, stderr dropped.
inline RunResult RunGame(const std::string& args) {
  std::string cmd = std::string(GAME_BINARY_DIR) + "/game/game --headless " + args + " 2>/dev/null";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace testutil
