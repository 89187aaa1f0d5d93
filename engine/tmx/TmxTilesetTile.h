#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tmx/TmxAnimationFrame.h"
#include "engine/tmx/TmxImage.h"
#include "engine/tmx/TmxProperties.h"

namespace engine::tmx {

/// A tile that a tile set describes individually: one with properties, a class, an
/// animation or (in an image collection) its own picture.
struct TmxTilesetTile {
  std::uint32_t id = 0;  ///< local id in the tile set
  std::string type;      ///< "type", or "class" in newer files
  TmxProperties properties;
  /// The tile's own picture in an image collection; empty for tiles cut from one image.
  TmxImage image;
  std::vector<TmxAnimationFrame> animation;
};

}  // namespace engine::tmx
