#pragma once
#include <cstddef>

namespace engine::tmx {

/// One entry of a map's layer list: which kind of layer, and its index in the map's
/// list of that kind.
struct TmxLayerRef {
  enum class Kind { Tile, Object, Image };
  Kind kind = Kind::Tile;
  std::size_t index = 0;
};

}  // namespace engine::tmx
