#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// 64-bit FNV-1a of `bytes`, continuing from `seed`.
std::uint64_t HashBytes(std::string_view bytes, std::uint64_t seed = 14695981039346656037ull);

}  // namespace engine
