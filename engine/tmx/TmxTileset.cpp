/*
 * Answers which local ids exist and where their pixels lie, by grid arithmetic for a single
 * picture or by binary search of the id-sorted `tiles` for an image collection.
 */
#include "engine/tmx/TmxTileset.h"

#include <algorithm>

namespace engine::tmx {

const TmxTilesetTile* TmxTileset::FindTile(std::uint32_t id) const {
  auto it = std::lower_bound(tiles.begin(), tiles.end(), id,
                             [](const TmxTilesetTile& t, std::uint32_t v) { return t.id < v; });
  return (it != tiles.end() && it->id == id) ? &*it : nullptr;
}

bool TmxTileset::Contains(std::uint32_t id) const {
  if (IsImageCollection()) return FindTile(id) != nullptr;
  // A negative count is clamped to 0, else the cast would accept nearly any id.
  return id < static_cast<std::uint32_t>(std::max(tileCount, 0));
}

TmxRect TmxTileset::SourceRect(std::uint32_t id) const {
  if (!Contains(id)) return {};
  if (IsImageCollection()) {
    // Not null, since Contains found it.
    const TmxTilesetTile* t = FindTile(id);
    return {0.0f, 0.0f, static_cast<float>(t->image.width), static_cast<float>(t->image.height)};
  }
  const std::uint32_t cols = static_cast<std::uint32_t>(std::max(columns, 1));
  // With 8 columns, 16-pixel tiles, margin 1 and spacing 2, id 9 lies at (19, 19).
  const float x = static_cast<float>(margin) +
                  static_cast<float>(id % cols) * static_cast<float>(tileWidth + spacing);
  const float y = static_cast<float>(margin) +
                  static_cast<float>(id / cols) * static_cast<float>(tileHeight + spacing);
  return {x, y, static_cast<float>(tileWidth), static_cast<float>(tileHeight)};
}

}  // namespace engine::tmx
