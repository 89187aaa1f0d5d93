/*
 * Turns tile layer text into exactly width * height 32-bit values. DecodeTileData chooses the
 * path: csv numbers are parsed directly, while base64 text becomes bytes, goes through zlib when
 * compressed, and is then assembled four bytes to a tile. Each step returns an error message,
 * empty on success, and the first message ends the decode. Output buffers may hold partial data
 * after a failure, so their contents count only on success.
 */
#include "engine/tmx/TmxTileData.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace engine::tmx::detail {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string Dimensions(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

std::string CountMismatch(std::size_t have, std::size_t expected, int width, int height) {
  return "tile data has " + std::to_string(have) + " tiles, expected " +
         std::to_string(expected) + " (" + Dimensions(width, height) + ")";
}

// Shows a piece of bad input without flooding the message.
std::string Excerpt(std::string_view s) {
  constexpr std::size_t kMax = 24;
  std::string out;
  // The unsigned cast keeps bytes from 0x80 up, such as UTF-8 text, from comparing as negative and
  // becoming '?'.
  for (char c : s.substr(0, kMax)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
  if (s.size() > kMax) out += "...";
  return out;
}

std::string DecodeCsv(std::string_view text, std::size_t expected, int width, int height,
                      std::vector<std::uint32_t>& out) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skipSpace = [&] {
    while (i < n && IsSpace(text[i])) ++i;
  };
  skipSpace();
  if (i == n) {
    return expected == 0 ? std::string() : CountMismatch(0, expected, width, height);
  }
  while (true) {
    skipSpace();
    const std::size_t start = i;
    std::uint64_t value = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
      value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
      // Stopping at the first value over 32 bits keeps the 64-bit product from overflowing,
      // however many digits follow.
      if (value > std::numeric_limits<std::uint32_t>::max()) break;
      ++i;
    }
    // No digits at all is an error too, so "1,,2" fails at tile 2. The minimum length of 1 below
    // makes the message show the comma.
    if (i == start || value > std::numeric_limits<std::uint32_t>::max()) {
      std::size_t end = start;
      while (end < n && text[end] != ',' && !IsSpace(text[end])) ++end;
      return "tile data: \"" + Excerpt(text.substr(start, std::max<std::size_t>(end - start, 1))) +
             "\" at tile " + std::to_string(out.size() + 1) + " is not a tile id";
    }
    // Checked before storing, so `out` never exceeds `expected`. With 4 expected and
    // "1,2,3,4,5,6", the 5 arrives here: total starts at 5 and the one comma left makes it 6.
    if (out.size() == expected) {
      // Count the rest for the message, without storing it.
      std::size_t total = out.size() + 1;
      for (std::size_t j = i; j < n; ++j) total += (text[j] == ',') ? 1 : 0;
      return CountMismatch(total, expected, width, height);
    }
    out.push_back(static_cast<std::uint32_t>(value));
    skipSpace();
    if (i == n) break;
    if (text[i] != ',') {
      return "tile data: unexpected \"" + Excerpt(text.substr(i, 1)) + "\" after tile " +
             std::to_string(out.size());
    }
    ++i;
    skipSpace();
    if (i == n) break;  // a trailing comma is harmless
  }
  if (out.size() != expected) return CountMismatch(out.size(), expected, width, height);
  return {};
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string DecodeBase64(std::string_view text, std::size_t maxBytes, std::string& out) {
  out.clear();
  std::uint32_t bits = 0;
  int bitCount = 0;
  bool padding = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsSpace(c)) continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    const int v = Base64Value(c);
    // After the first '=' only whitespace and more '=' may follow.
    if (v < 0 || padding) {
      return "tile data is not valid base64 (unexpected \"" + Excerpt(text.substr(i, 1)) +
             "\" at character " + std::to_string(i + 1) + ")";
    }
    // Each character adds 6 bits, and a byte leaves from the top once 8 are waiting. "AQ" gives 0
    // then 16: 12 bits, so 16 >> 4 yields byte 1 and 4 bits remain. Older bits shifted out of the
    // top have already been written.
    bits = (bits << 6) | static_cast<std::uint32_t>(v);
    bitCount += 6;
    if (bitCount >= 8) {
      bitCount -= 8;
      if (out.size() >= maxBytes) {
        return "tile data decodes to more than " + std::to_string(maxBytes) + " bytes";
      }
      out.push_back(static_cast<char>((bits >> bitCount) & 0xFF));
    }
  }
  // Leftovers of 2 or 4 bits are normal filler after a final group of 3 or 2 characters; 6 means a
  // lone character, which cannot make a byte.
  if (bitCount >= 6) return "tile data is not valid base64 (it ends in the middle of a byte)";
  return {};
}

std::string Inflate(std::string_view in, bool gzip, std::size_t expectedBytes,
                    std::string& out) {
  const char* kind = gzip ? "gzip" : "zlib";
  out.clear();
  if (in.size() > std::numeric_limits<uInt>::max()) {
    return std::string(kind) + "-compressed tile data is too large";
  }
  z_stream zs{};
  // Adding 16 to the window bits makes zlib expect a gzip header instead of a zlib one.
  if (inflateInit2(&zs, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) {
    return std::string("cannot start ") + kind + " decompression";
  }
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  // One byte more than expected tells "too long" from "exact". The buffer grows with
  // the output, so a lying header cannot make us allocate the whole cap up front.
  const std::size_t cap = expectedBytes + 1;
  std::size_t produced = 0;
  std::string error;
  while (true) {
    // Grows only when full. For 40000 expected bytes the sizes run 4096, 8192, 16384, 32768, then
    // 40001; filling that last one without reaching the stream's end means the data is too long.
    if (produced == out.size()) {
      if (out.size() == cap) {
        error = std::string(kind) + "-compressed tile data is longer than " +
                std::to_string(expectedBytes) + " bytes";
        break;
      }
      out.resize(std::min(cap, std::max<std::size_t>(4096, out.size() * 2)));
    }
    // Set again on each pass because resize may have moved the buffer.
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
    zs.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - produced,
                                                           std::numeric_limits<uInt>::max()));
    const uInt before = zs.avail_out;
    const int ret = inflate(&zs, Z_NO_FLUSH);
    produced += before - zs.avail_out;
    if (ret == Z_STREAM_END) break;
    if (ret == Z_OK) continue;
    if (ret == Z_BUF_ERROR && zs.avail_out == 0) continue;  // needs more room
    // Output room is left but zlib made no progress, so the input ran out before the stream's end.
    if (ret == Z_BUF_ERROR) {
      error = std::string(kind) + "-compressed tile data is truncated";
    } else {
      error = std::string(kind) + "-compressed tile data is corrupt" +
              (zs.msg ? std::string(" (") + zs.msg + ")" : std::string());
    }
    break;
  }
  // Errors in the loop break rather than return, so zlib's state is released on every path.
  inflateEnd(&zs);
  if (!error.empty()) return error;
  // A short result is not an error here; DecodeTileData compares the size afterwards.
  out.resize(produced);
  return {};
}

std::string DecodeTileData(std::string_view text, std::string_view encoding,
                           std::string_view compression, int width, int height,
                           std::vector<std::uint32_t>& out) {
  out.clear();
  // Casting before multiplying avoids int overflow. Neither dimension may be negative, as it would
  // become a huge count.
  const std::size_t expected =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (compression == "zstd") {
    return "tile data compression \"zstd\" is not supported (save the map with zlib, gzip "
           "or no compression)";
  }
  if (!compression.empty() && compression != "zlib" && compression != "gzip") {
    return "unknown tile data compression \"" + Excerpt(compression) +
           "\" (expected zlib or gzip)";
  }
  if (encoding == "csv") {
    if (!compression.empty()) {
      return "tile data compression \"" + std::string(compression) +
             "\" needs base64 encoding, not csv";
    }
    return DecodeCsv(text, expected, width, height, out);
  }
  if (encoding != "base64") {
    return "unknown tile data encoding \"" + Excerpt(encoding) + "\" (expected csv or base64)";
  }

  const std::size_t expectedBytes = expected * 4;
  std::string bytes;
  std::string error;
  if (compression.empty()) {
    // Room for one extra tile. A 2 x 2 layer allows 20 bytes: five tiles decode and are reported
    // by exact count, while a longer text stops at 20 and gets the "more than" message.
    const std::size_t maxBytes = expectedBytes + 4;
    error = DecodeBase64(text, maxBytes, bytes);
    if (!error.empty()) {
      if (bytes.size() == maxBytes) {
        return "tile data has more than " + std::to_string(expected) + " tiles, expected " +
               std::to_string(expected) + " (" + Dimensions(width, height) + ")";
      }
      return error;
    }
  } else {
    std::string packed;
    // Base64 yields fewer bytes than it has characters, so this limit is never reached.
    error = DecodeBase64(text, text.size(), packed);
    if (!error.empty()) return error;
    error = Inflate(packed, compression == "gzip", expectedBytes, bytes);
    if (!error.empty()) return error;
  }
  if (bytes.size() % 4 != 0) {
    return "tile data has " + std::to_string(bytes.size()) + " bytes, expected " +
           std::to_string(expectedBytes) + " (" + Dimensions(width, height) +
           " tiles of 4 bytes)";
  }
  if (bytes.size() != expectedBytes) {
    return CountMismatch(bytes.size() / 4, expected, width, height);
  }
  out.resize(expected);
  for (std::size_t i = 0; i < expected; ++i) {
    // Tiles are little-endian whatever the host. Bytes 01 00 00 80 give 0x80000001: gid 1 with the
    // horizontal flip flag, which stays in the raw value.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + i * 4);
    out[i] = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
             (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  }
  return {};
}

}  // namespace engine::tmx::detail
