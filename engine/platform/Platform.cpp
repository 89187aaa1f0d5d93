/*
 * Checks an address byte by byte without parsing past its scheme, and derives a default
 * orientation from the screen's shape.
 */
#include "engine/platform/Platform.h"

#include <cctype>

namespace engine {

bool IsOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > 2048) return false;
  std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  // A bare scheme is refused: in "tel:" the colon is at 3, and 3 + 1 reaches the size.
  if (colon + 1 >= url.size()) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '<' || c == '>' || c == '\\') return false;
  return true;
}

Platform::Orientation Platform::ScreenOrientation() const {
  Vec2 size = ScreenSize();
  // A square screen, say 500 x 500, counts as portrait.
  return size.x > size.y ? Orientation::LandscapeLeft : Orientation::Portrait;
}

}  // namespace engine
