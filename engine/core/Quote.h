#pragma once
#include <string>
#include <string_view>

namespace engine {

/// `s` in double quotes, for log lines and error messages: "name".
inline std::string Quote(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

}  // namespace engine
