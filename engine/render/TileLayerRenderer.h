#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class GameObject;
namespace tmx {
struct TmxMap;
struct TmxTileLayer;
}  // namespace tmx

/// Draws one tile layer of a Tiled map: one map tile per world unit, the map's top-left
/// corner at the object's position (y up, rows going down). Only the tiles in a
/// camera's view are drawn; flip flags (horizontal, vertical, diagonal) are honoured.
/// Tile pictures come from the sprite library, so every tile set lands on one atlas
/// page where it fits.
class TileLayerRenderer : public WorldRenderer {
 public:
  /// Draws `map.tileLayers[layerIndex]`. Tiles whose picture cannot be found are
  /// logged once, naming the map, and left empty.
  void SetLayer(std::shared_ptr<const tmx::TmxMap> map, std::size_t layerIndex);
  const tmx::TmxTileLayer* layer() const;

  /// One child object per visible tile layer of `map`, named after the layer and drawn
  /// in the map's order from `sortingOrder` up.
  static std::vector<TileLayerRenderer*> AddLayers(GameObject& parent, std::shared_ptr<const tmx::TmxMap> map,
                                                   int sortingOrder, int sortingLayer = 0);

  /// Cells holding a tile.
  int tileCount() const { return tiles_; }

  Rect worldBounds() const override;
  void Draw(const DrawContext& ctx) const override;

 private:
  struct Kind {
    Sprite sprite;
    bool whole = true;
    Rect part{0, 0, 1, 1};  // piece of a tile set's single picture
    Vec2 size{1, 1};        // world units
    Vec2 offset;            // tile set's drawing offset, units (y down)
  };
  std::shared_ptr<const tmx::TmxMap> map_;
  std::size_t layerIndex_ = 0;
  int width_ = 0, height_ = 0;
  Vec2 layerOffset_;  // units, y down
  Color tint_ = Color::White();
  std::vector<Kind> kinds_;           // [0] unused: empty cell
  std::vector<std::uint32_t> cells_;  // kind << 3 | orientation; 0: empty
  Vec2 overhang_;  // how far tile pictures reach past their cell, units
  int tiles_ = 0;
};

}  // namespace engine
