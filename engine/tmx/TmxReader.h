#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/tmx/TmxLoadResult.h"

namespace engine::tmx {

/// Reads the file at `path` into `contents`; on failure returns false with a short
/// reason in `error` ("file not found"). Lets callers (tests, the fuzzer) serve
/// external tile sets from memory.
using TmxFileReader =
    std::function<bool(const std::string& path, std::string& contents, std::string& error)>;

/// Largest map or tile layer accepted, in tiles (4096 x 4096).
inline constexpr long long kTmxMaxTiles = 4096LL * 4096LL;
/// Largest .tmx or .tsx file read, in bytes.
inline constexpr long long kTmxMaxFileBytes = 64LL * 1024 * 1024;

/// Reads a file from disk, refusing missing, unreadable and oversized files.
bool ReadTmxFile(const std::string& path, std::string& contents, std::string& error);

/// Reads the map at `path`; external tile sets are read relative to its folder.
/// Never throws: every fault comes back as `error`, naming the file.
TmxLoadResult LoadTmx(const std::string& path);

/// Reads a map from `text`. External tile sets are read with `readFile` (from disk
/// when empty) at paths joined to `baseDir`; `name` is the file name used in messages.
TmxLoadResult ParseTmx(std::string_view text, const std::string& baseDir,
                       const std::string& name, const TmxFileReader& readFile = {});

}  // namespace engine::tmx
