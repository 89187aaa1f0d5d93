/*
 * Folds bytes one by one into a running 64-bit hash.
 */
#include "engine/platform/FileBytes.h"

namespace engine {

std::uint64_t HashBytes(std::string_view bytes, std::uint64_t h) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace engine
