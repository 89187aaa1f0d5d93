#include "engine/tmx/TmxMap.h"

#include <algorithm>

namespace engine::tmx {

const TmxObjectGroup* TmxMap::FindObjectGroup(std::string_view groupName) const {
  for (const TmxObjectGroup& g : objectGroups) {
    if (g.name == groupName) return &g;
  }
  return nullptr;
}

const TmxTileLayer* TmxMap::FindTileLayer(std::string_view layerName) const {
  for (const TmxTileLayer& l : tileLayers) {
    if (l.name == layerName) return &l;
  }
  return nullptr;
}

std::optional<TmxResolvedTile> TmxMap::ResolveGid(std::uint32_t gid) const {
  if (gid == 0) return std::nullopt;
  // The tile set with the greatest firstGid not above gid owns it.
  auto it = std::upper_bound(tilesets.begin(), tilesets.end(), gid,
                             [](std::uint32_t v, const TmxTileset& t) { return v < t.firstGid; });
  if (it == tilesets.begin()) return std::nullopt;
  --it;
  const std::uint32_t local = gid - it->firstGid;
  if (!it->Contains(local)) return std::nullopt;
  return TmxResolvedTile{&*it, static_cast<std::size_t>(it - tilesets.begin()), local};
}

TmxRect TmxMap::TileRect(const TmxObject& object) const {
  const float tw = tileWidth > 0 ? static_cast<float>(tileWidth) : 1.0f;
  const float th = tileHeight > 0 ? static_cast<float>(tileHeight) : 1.0f;
  return {object.x / tw, object.y / th, object.width / tw, object.height / th};
}

}  // namespace engine::tmx
