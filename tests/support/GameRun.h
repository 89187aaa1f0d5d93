#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testutil {

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;  // only kept by RunGameKeepingStderr
};

namespace detail {
inline RunResult RunShell(const std::string& cmd) {
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
}  // namespace detail

/// Runs the game binary headless with `args` (shell words); stdout is kept, stderr dropped.
inline RunResult RunGame(const std::string& args) {
  return detail::RunShell(std::string(GAME_BINARY_DIR) + "/game/game --headless " + args + " 2>/dev/null");
}

/// The same, keeping stdout and stderr apart.
inline RunResult RunGameKeepingStderr(const std::string& args) {
  const std::filesystem::path errFile =
      std::filesystem::temp_directory_path() / ("game-run-stderr-" + std::to_string(::getpid()));
  RunResult r = detail::RunShell(std::string(GAME_BINARY_DIR) + "/game/game --headless " + args + " 2>" +
                                 errFile.string());
  std::ifstream in(errFile, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  r.err = ss.str();
  std::error_code ec;
  std::filesystem::remove(errFile, ec);
  return r;
}

}  // namespace testutil
