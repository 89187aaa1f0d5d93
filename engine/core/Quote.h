#pragma once
#include <string>
#include <string_view>

namespace engine {

/// `s` with control bytes written as escapes (\n, \t, \x1b), so that text from a file or
/// the command line cannot break a message into lines or drive a terminal.
/// `keepNewlines` leaves line breaks as they are, for messages of several lines.
inline std::string EscapeControl(std::string_view s, bool keepNewlines = false) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c != 0x7f) {
      out += ch;
    } else if (c == '\n') {
      out += keepNewlines ? "\n" : "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

/// `s` in double quotes, for log lines and error messages: "name"; control bytes escaped.
inline std::string Quote(std::string_view s) {
  return '"' + EscapeControl(s) + '"';
}

}  // namespace engine
