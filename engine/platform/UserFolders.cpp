/*
 * Finds each folder in two steps: Base picks the user's folder from the environment, then Of
 * appends the program's name.
 */
#include "engine/platform/UserFolders.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

std::string UserFolders::Base(const char* variable, const char* homeRelative) {
  const char* v = std::getenv(variable);
  // Works on the text alone: "/a/../b" becomes "/b" without resolving links.
  if (v && *v == '/') return std::filesystem::path(v).lexically_normal().generic_string();
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return (std::filesystem::path(home) / homeRelative).lexically_normal().generic_string();
  return {};
}

UserFolders UserFolders::Of(const std::string& program) {
  auto under = [&](const char* variable, const char* homeRelative) -> std::string {
    std::string base = Base(variable, homeRelative);
    // An empty base stays empty, since joining it would give a path relative to the working
    // directory.
    return base.empty() ? std::string() : (std::filesystem::path(base) / program).generic_string();
  };
  return {under("XDG_CONFIG_HOME", ".config"), under("XDG_DATA_HOME", ".local/share"),
          under("XDG_CACHE_HOME", ".cache")};
}

}  // namespace engine
