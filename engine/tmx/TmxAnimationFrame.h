#pragma once
#include <cstdint>

namespace engine::tmx {

/// One frame of an animated tile: a tile of the same tile set shown for a while.
struct TmxAnimationFrame {
  std::uint32_t tileId = 0;  ///< local id in the tile set
  int durationMs = 0;
};

}  // namespace engine::tmx
