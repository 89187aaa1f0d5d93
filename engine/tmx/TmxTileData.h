#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Private to the map reader: decoding of a tile layer's <data> text.
namespace engine::tmx::detail {

/// Decodes `text` (encoding "csv" or "base64", compression "", "zlib" or "gzip") into
/// exactly width * height raw tile values. Returns an empty string on success, else
/// what is wrong. Never allocates more than the expected size or the input's size.
std::string DecodeTileData(std::string_view text, std::string_view encoding,
                           std::string_view compression, int width, int height,
                           std::vector<std::uint32_t>& out);

/// Standard base64 (whitespace ignored, padding optional); at most `maxBytes` bytes
/// are produced, more is an error.
std::string DecodeBase64(std::string_view text, std::size_t maxBytes, std::string& out);

/// Inflates a zlib (or gzip) stream that must yield exactly `expectedBytes` bytes.
std::string Inflate(std::string_view in, bool gzip, std::size_t expectedBytes,
                    std::string& out);

}  // namespace engine::tmx::detail
