#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tmx/TmxImageLayer.h"
#include "engine/tmx/TmxLayerRef.h"
#include "engine/tmx/TmxObjectGroup.h"
#include "engine/tmx/TmxProperties.h"
#include "engine/tmx/TmxRect.h"
#include "engine/tmx/TmxResolvedTile.h"
#include "engine/tmx/TmxTileLayer.h"
#include "engine/tmx/TmxTileset.h"

namespace engine::tmx {

/// An orthogonal Tiled map as read from a .tmx file (see TmxReader.h).
struct TmxMap {
  /// The name the map was read under (its path for LoadTmx); used in messages.
  std::string name;
  std::string orientation = "orthogonal";
  std::string renderOrder = "right-down";
  std::string type;  ///< "class" of newer files
  int width = 0;       ///< tiles
  int height = 0;      ///< tiles
  int tileWidth = 0;   ///< pixels
  int tileHeight = 0;  ///< pixels
  std::string backgroundColor;
  TmxProperties properties;

  /// Sorted by firstGid.
  std::vector<TmxTileset> tilesets;
  std::vector<TmxTileLayer> tileLayers;
  std::vector<TmxObjectGroup> objectGroups;
  std::vector<TmxImageLayer> imageLayers;
  /// Every layer in document order (groups flattened), indexing the three lists above.
  std::vector<TmxLayerRef> layers;

  /// The first object layer named `name` in document order, or nullptr.
  const TmxObjectGroup* FindObjectGroup(std::string_view name) const;
  /// The first tile layer named `name` in document order, or nullptr.
  const TmxTileLayer* FindTileLayer(std::string_view name) const;

  /// The tile set and local id of a global tile id (flip flags already removed), or
  /// nothing for gid 0 and ids that no tile set holds.
  std::optional<TmxResolvedTile> ResolveGid(std::uint32_t gid) const;

  /// An object's rectangle in tiles: its pixel position and size divided by the map's
  /// tile size, y downward from the map's top edge, (x, y) as the map stores it.
  TmxRect TileRect(const TmxObject& object) const;

  /// The axis-aligned area an object of `layer` covers as the editor draws it, in tiles,
  /// y downward from the map's top edge: the layer's offset (its groups' included) added;
  /// a tile object's box hung from (x, y) by its tile set's object alignment (bottom-left
  /// unless the tile set says otherwise) and shifted by the tile set's tile offset; the
  /// rotation turned about (x, y); a polygon or polyline's box around its points. A point
  /// covers a zero-sized area at its position.
  TmxRect ObjectArea(const TmxObjectGroup& layer, const TmxObject& object) const;
};

}  // namespace engine::tmx
