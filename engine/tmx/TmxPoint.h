#pragma once

namespace engine::tmx {

/// A point in map pixels (y downward), e.g. a vertex of a polygon relative to its object.
struct TmxPoint {
  float x = 0.0f;
  float y = 0.0f;
};

}  // namespace engine::tmx
