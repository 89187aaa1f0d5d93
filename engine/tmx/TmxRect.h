#pragma once

namespace engine::tmx {

/// An axis-aligned rectangle, y downward; its unit (pixels or tiles) is said where it is used.
struct TmxRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

}  // namespace engine::tmx
