#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

/// The folder where rasterized sprites are kept between runs, one file a picture and a
/// size. Files hold ARGB pixels with runs of fully transparent pixels squeezed out, so
/// reading one back is a few copies (no decompression worth the name). Files are
/// written beside their final name and renamed, so a reader never sees half a file; a
/// file that does not read back as its name says is treated as missing.
class RasterCache {
 public:
  /// The file of the picture whose source hashes to `hash`, at w x h pixels.
  static std::string PathFor(const std::string& folder, std::uint64_t hash, int w, int h);

  /// Reads `path` (a w x h raster) into `pixels` (rows `pitch` bytes apart). False when
  /// the file is missing, short, or not of that size. A file read is marked as used now,
  /// so that pruning takes the least recently used first.
  static bool Read(const std::string& path, int w, int h, std::uint32_t* pixels, int pitch);
  /// Decodes the bytes of a raster file; false when they are not a w x h raster.
  static bool Decode(const char* data, std::size_t size, int w, int h, std::uint32_t* pixels, int pitch);
  /// Writes a w x h raster; false with the reason in `error`.
  static bool Write(const std::string& path, int w, int h, const std::uint32_t* pixels, int pitch,
                    std::string& error);

  /// Removes the least recently used files of `folder` until it holds at most
  /// `maxBytes`. Returns the number of files removed.
  static int Prune(const std::string& folder, std::uint64_t maxBytes);
};

}  // namespace engine
