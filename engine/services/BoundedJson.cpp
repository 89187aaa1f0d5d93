/*
 * Parses JSON under a nesting limit and prints values for messages. A linear scan counts open
 * brackets first, so the parser receives text only if its depth is within bounds; parser
 * exceptions become error strings.
 */
#include "engine/services/BoundedJson.h"

namespace engine {
namespace {

constexpr std::size_t kMaxMessageChars = 60;

/// Offset of the first bracket that opens level kMaxJsonDepth + 1, or npos. Brackets
/// inside strings do not count.
std::size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

}  // namespace

bool ParseBoundedJson(std::string_view text, nlohmann::json& doc, std::string& error) {
  if (const std::size_t at = TooDeepAt(text); at != std::string_view::npos) {
    error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (at byte " + std::to_string(at) + ")";
    return false;
  }
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    error = std::string("not valid JSON (") + e.what() + ")";
    return false;
  }
  error.clear();
  return true;
}

std::string JsonForMessage(const nlohmann::json& value) {
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > kMaxMessageChars) {
    // Steps back over UTF-8 continuation bytes: if a three-byte character starts at byte 59, the
    // cut moves from 60 to 59 and drops it whole.
    std::size_t cut = kMaxMessageChars;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    text.resize(cut);
    text += "...";
  }
  return text;
}

}  // namespace engine
