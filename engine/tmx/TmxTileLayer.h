#pragma once
#include <string>
#include <vector>

#include "engine/tmx/TmxLayerInfo.h"
#include "engine/tmx/TmxTileId.h"

namespace engine::tmx {

/// A grid of tiles to draw. Layers read from inside groups carry the group's offset,
/// opacity, parallax and visibility folded in.
struct TmxTileLayer : TmxLayerInfo {
  int width = 0;
  int height = 0;
  float parallaxX = 1.0f;
  float parallaxY = 1.0f;
  std::string tintColor;
  /// width * height cells, row by row from the top-left.
  std::vector<TmxTileId> tiles;

  /// The cell at column x, row y (row 0 at the top); an empty cell outside the layer.
  TmxTileId At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    return tiles[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)];
  }
};

}  // namespace engine::tmx
