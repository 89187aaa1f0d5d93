#include "engine/platform/FileBytes.h"

#include "engine/core/BoundedFile.h"

namespace engine {

bool ReadFileBytes(const std::string& path, std::string& out, std::string& error, std::size_t maxBytes) {
  return ReadBoundedFile(path, maxBytes, out, error);
}

std::uint64_t HashBytes(std::string_view bytes, std::uint64_t h) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace engine
