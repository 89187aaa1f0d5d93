/*
 * Stores rasters as run-length files and keeps their folder within a size limit. Write encodes the
 * rows in memory, saves them to a temporary file and renames it; Read maps a file, lets Decode
 * check and unpack it, and renews its modification time. Prune relies on that time to find the
 * files unused for longest. The encoder and decoder must agree on the run rules, above all that no
 * run pair is empty.
 */
#include "engine/render/RasterCache.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// "SPR2", width, height (little-endian u32), then per row: pairs of u16 counts (fully
// transparent pixels, then literal pixels) each followed by its literal ARGB words,
// until the row is full.
constexpr char kMagic[4] = {'S', 'P', 'R', '2'};
constexpr std::size_t kHeader = 12;

// Bytes go out in the machine's own order, and Decode copies them back the same way.
void Put32(std::string& out, std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
void Put16(std::string& out, std::uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); }

}  // namespace

// The hash is padded to 16 hex digits, so hash 0xab at 32x48 gives 00000000000000ab-32x48.spr.
std::string RasterCache::PathFor(const std::string& folder, std::uint64_t hash, int w, int h) {
  char name[64];
  std::snprintf(name, sizeof name, "%016" PRIx64 "-%dx%d.spr", hash, w, h);
  return (fs::path(folder) / name).generic_string();
}

bool RasterCache::Read(const std::string& path, int w, int h, std::uint32_t* pixels, int pitch) {
  // Mapped, not read into a buffer: large rasters are read on worker threads, whose
  // heaps would keep the memory long after.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(kHeader)) {
    ::close(fd);
    return false;
  }
  const std::size_t size = static_cast<std::size_t>(st.st_size);
  // The mapping stays valid after the descriptor is closed.
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (map == MAP_FAILED) return false;
  bool ok = Decode(static_cast<const char*>(map), size, w, h, pixels, pitch);
  ::munmap(map, size);
  if (ok) {
    // Failing to renew the time is ignored: the pixels are good, and the file merely looks older
    // to Prune.
    std::error_code ec;
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);  // used: pruned last
  }
  return ok;
}

// Checks each count before using it, since a damaged file can hold any bytes. On false, rows
// decoded before the fault have already been written to pixels.
bool RasterCache::Decode(const char* data, std::size_t size, int w, int h, std::uint32_t* pixels, int pitch) {
  if (size < kHeader || std::memcmp(data, kMagic, 4) != 0) return false;
  std::uint32_t fw = 0, fh = 0;
  std::memcpy(&fw, data + 4, 4);
  std::memcpy(&fh, data + 8, 4);
  if (fw != static_cast<std::uint32_t>(w) || fh != static_cast<std::uint32_t>(h)) return false;
  const char* p = data + kHeader;
  const char* end = data + size;
  for (int y = 0; y < h; ++y) {
    // Pitch is in bytes and may exceed the row: three pixels take 12 bytes, though the next row
    // may start at 16.
    auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) + std::size_t(y) * pitch);
    int x = 0;
    while (x < w) {
      if (end - p < 4) return false;
      std::uint16_t clear = 0, copy = 0;
      std::memcpy(&clear, p, 2);
      std::memcpy(&copy, p + 2, 2);
      p += 4;
      // An empty pair would make no progress, a long one would write past the row, and a short
      // file would be read past its end.
      if (clear + copy == 0 || x + clear + copy > w || end - p < std::ptrdiff_t(copy) * 4) return false;
      std::memset(row + x, 0, std::size_t(clear) * 4);
      x += clear;
      std::memcpy(row + x, p, std::size_t(copy) * 4);
      x += copy;
      p += std::size_t(copy) * 4;
    }
  }
  // Leftover bytes mean that this is not the raster it claims to be.
  return p == end;
}

bool RasterCache::Write(const std::string& path, int w, int h, const std::uint32_t* pixels, int pitch,
                        std::string& error) {
  std::string out;
  out.reserve(kHeader + std::size_t(w) * std::size_t(h));
  out.append(kMagic, 4);
  Put32(out, static_cast<std::uint32_t>(w));
  Put32(out, static_cast<std::uint32_t>(h));
  for (int y = 0; y < h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(pixels) + std::size_t(y) * pitch);
    int x = 0;
    // A row of two clear and three drawn pixels becomes the counts 2 and 3 and three words, 16
    // bytes in all. Runs stop at 65535 to fit their count: 70000 clear pixels become 65535 clear
    // with 0 literals, then 4465 more. Only words equal to zero count as clear, so a transparent
    // pixel that still has colour bits survives unchanged.
    while (x < w) {
      int clear = 0;
      while (x + clear < w && row[x + clear] == 0 && clear < 0xffff) ++clear;
      int copy = 0;
      while (x + clear + copy < w && row[x + clear + copy] != 0 && copy < 0xffff) ++copy;
      Put16(out, static_cast<std::uint16_t>(clear));
      Put16(out, static_cast<std::uint16_t>(copy));
      out.append(reinterpret_cast<const char*>(row + x + clear), std::size_t(copy) * 4);
      x += clear + copy;
    }
  }
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  // The thread's hash in the name keeps threads that write the same picture out of each other's
  // temporary file.
  std::string tmp = path + ".tmp" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  bool ok = f && std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // Buffered bytes may reach the disk only on closing, so a full disk can show up here.
  if (f && std::fclose(f) != 0) ok = false;
  if (ok) {
    // The temporary file lies in the same folder, so the rename replaces the old file in one step.
    fs::rename(tmp, path, ec);
    ok = !ec;
  }
  if (!ok) {
    error = std::strerror(errno);
    fs::remove(tmp, ec);
  }
  return ok;
}

int RasterCache::Prune(const std::string& folder, std::uint64_t maxBytes) {
  struct File {
    fs::file_time_type used;
    std::uint64_t bytes;
    fs::path path;
  };
  std::vector<File> files;
  std::uint64_t total = 0;
  std::error_code ec;
  // Counts every regular file directly in the folder, whatever its name, so abandoned temporary
  // files are pruned too.
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code fe;
    if (!it->is_regular_file(fe)) continue;
    File f{it->last_write_time(fe), static_cast<std::uint64_t>(it->file_size(fe)), it->path()};
    if (fe) continue;
    total += f.bytes;
    files.push_back(std::move(f));
  }
  if (total <= maxBytes) return 0;
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.used < b.used; });
  int removed = 0;
  for (const File& f : files) {
    // With three files of 40 bytes and a limit of 100, removing the oldest leaves 80 and the loop
    // stops.
    if (total <= maxBytes) break;
    // A file that cannot be removed still counts towards the total, so the next older one goes
    // instead.
    if (fs::remove(f.path, ec)) {
      total -= f.bytes;
      ++removed;
    }
  }
  return removed;
}

}  // namespace engine
