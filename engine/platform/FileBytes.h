#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// Reads a whole regular file of at most `maxBytes` (see ReadBoundedFile); false with a
/// short reason in `error`.
bool ReadFileBytes(const std::string& path, std::string& out, std::string& error,
                   std::size_t maxBytes = 64u * 1024 * 1024);

/// 64-bit FNV-1a of `bytes`, continuing from `seed`.
std::uint64_t HashBytes(std::string_view bytes, std::uint64_t seed = 14695981039346656037ull);

}  // namespace engine
