#pragma once
#include <cstddef>
#include <cstdint>

namespace engine::tmx {

struct TmxTileset;

/// A global tile id taken apart: the tile set it belongs to and the tile's id there.
struct TmxResolvedTile {
  const TmxTileset* tileset = nullptr;
  std::size_t tilesetIndex = 0;
  std::uint32_t localId = 0;
};

}  // namespace engine::tmx
