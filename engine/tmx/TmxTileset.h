#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tmx/TmxImage.h"
#include "engine/tmx/TmxProperties.h"
#include "engine/tmx/TmxRect.h"
#include "engine/tmx/TmxTilesetTile.h"

namespace engine::tmx {

/// A tile set used by a map: either tiles cut from one picture, or an image collection
/// where every tile has its own picture. Embedded in the map or read from a .tsx file.
struct TmxTileset {
  /// Global id of the tile set's tile 0 in this map.
  std::uint32_t firstGid = 1;
  std::string name;
  std::string type;  ///< "class" of newer files
  /// The .tsx as written in the map (empty when embedded) and joined to the map's folder.
  std::string source;
  std::string sourcePath;

  int tileWidth = 0;
  int tileHeight = 0;
  int spacing = 0;
  int margin = 0;
  /// Number of tiles. For a picture it is the number the grid holds; an image collection
  /// counts its tiles, whose ids may have gaps.
  int tileCount = 0;
  int columns = 0;
  /// Drawing offset of every tile, in pixels.
  int tileOffsetX = 0;
  int tileOffsetY = 0;
  /// Which point of a tile object its (x, y) names: "topleft", "top", "topright", "left",
  /// "center", "right", "bottomleft", "bottom" or "bottomright"; empty or "unspecified"
  /// means bottom-left, as on every orthogonal map.
  std::string objectAlignment;

  /// The picture the tiles are cut from; empty for an image collection.
  TmxImage image;
  TmxProperties properties;
  /// Individually described tiles, sorted by id.
  std::vector<TmxTilesetTile> tiles;

  bool IsImageCollection() const { return image.Empty(); }
  /// The described tile with local id `id`, or nullptr.
  const TmxTilesetTile* FindTile(std::uint32_t id) const;
  /// True when local id `id` names a tile of this set.
  bool Contains(std::uint32_t id) const;
  /// Where tile `id` lies in its picture, in pixels: a cell of the grid for a picture,
  /// the whole tile picture for an image collection. Zero-sized when `id` is not a tile.
  TmxRect SourceRect(std::uint32_t id) const;
};

}  // namespace engine::tmx
