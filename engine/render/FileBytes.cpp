/*
 * Reads a whole file into memory under a size limit, and hashes bytes.
 */
#include "engine/render/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

bool ReadFileBytes(const std::string& path, std::string& out, std::string& error, std::size_t maxBytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = errno == ENOENT ? "file not found" : std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  out.clear();
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    // Tested before the append, so `out` never exceeds maxBytes; a file of exactly that size
    // passes.
    if (out.size() + n > maxBytes) {
      std::fclose(f);
      error = "larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
      return false;
    }
    out.append(buf, n);
  }
  // fread gives 0 both at the end and on failure; ferror tells them apart, and needs the file
  // still open.
  bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) {
    error = "read error";
    return false;
  }
  return true;
}

std::uint64_t HashBytes(std::string_view bytes, std::uint64_t h) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace engine
