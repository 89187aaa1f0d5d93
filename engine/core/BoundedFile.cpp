/*
 * Loads a whole regular file into a string under a size cap. The type and size checks use the open
 * descriptor, not the path, so they concern the same file that is then read. Failures after the
 * open are collected in one local reason, so a single close serves every outcome.
 */
#include "engine/core/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
// "64 MiB" for whole mebibytes, else "9 bytes".
std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kMiB = 1024 * 1024;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}
}  // namespace

bool ReadBoundedFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error) {
  out.clear();
  // Non-blocking: opening a pipe with no writer must not wait.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = errno == ENOENT || errno == ENOTDIR ? "file not found" : std::strerror(errno);
    return false;
  }
  struct stat st {};
  std::string why;
  if (::fstat(fd, &st) != 0) why = std::strerror(errno);
  else if (S_ISDIR(st.st_mode)) why = "it is a folder, not a file";
  else if (!S_ISREG(st.st_mode)) why = "it is not a regular file";
  else if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    why = "it is larger than " + SizeText(maxBytes);
  if (why.empty()) {
    // One byte more than the reported size: for a 10-byte file the limit is 11, so a normal read
    // stops at 10 on end of file, and reaching 11 shows growth.
    const std::size_t limit = static_cast<std::size_t>(st.st_size) + 1;
    out.resize(limit);
    std::size_t done = 0;
    while (done < limit) {
      const ssize_t n = ::read(fd, out.data() + done, limit - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) why = std::strerror(errno);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (why.empty() && done == limit) why = "it grew while it was read";
    // Cut to what arrived, which is less than the reported size if the file shrank.
    out.resize(why.empty() ? done : 0);
  }
  ::close(fd);
  if (!why.empty()) {
    error = why;
    return false;
  }
  return true;
}

}  // namespace engine
