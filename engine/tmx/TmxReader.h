#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tmx/TmxLoadResult.h"

namespace engine::tmx {

/// Reads the file at `path` into `contents`; on failure returns false with a short
/// reason in `error` ("file not found"). Lets callers (tests, the fuzzer) serve
/// external tile sets from memory.
using TmxFileReader =
    std::function<bool(const std::string& path, std::string& contents, std::string& error)>;

/// Largest map or tile layer accepted, in tiles (4096 x 1024, or 65536 x 64). The limits
/// for a whole map (all layers, objects, tile sets together) are in TmxLimits.h.
inline constexpr long long kTmxMaxTiles = 1LL << 22;
/// Largest .tmx or .tsx file read, in bytes.
inline constexpr long long kTmxMaxFileBytes = 64LL * 1024 * 1024;

/// Where a map's references may lead besides the map's own folder.
struct TmxReadOptions {
  /// Folders holding the game's data (its assets): tile sets and pictures under them
  /// may be used by any map.
  std::vector<std::string> assetRoots;
};

/// Reads a file from disk with ReadBoundedFile: refuses a missing file, anything but a
/// regular file (a folder, a pipe, a device) and a file over kTmxMaxFileBytes, before
/// reading it.
bool ReadTmxFile(const std::string& path, std::string& contents, std::string& error);

/// Reads the map at `path`; external tile sets are read relative to its folder.
/// A tile set or picture is used only when it lies under the map's folder or one of
/// `options.assetRoots` (links followed), and is a regular file or absent.
/// Never throws: every fault comes back as `error`, naming the file.
TmxLoadResult LoadTmx(const std::string& path, const TmxReadOptions& options = {});

/// Reads a map from `text`. External tile sets are read with `readFile` (from disk
/// when empty) at paths joined to `baseDir`, which counts as the map's folder;
/// `name` is the file name used in messages.
TmxLoadResult ParseTmx(std::string_view text, const std::string& baseDir,
                       const std::string& name, const TmxFileReader& readFile = {},
                       const TmxReadOptions& options = {});

}  // namespace engine::tmx
