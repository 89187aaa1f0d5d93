#include "engine/tmx/TmxMap.h"

#include <algorithm>
#include <cmath>
#include <string_view>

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

namespace {

/// Where the top-left corner of a tile object's box lies from its (x, y), in pixels.
void AlignmentOffset(std::string_view alignment, float w, float h, float& dx, float& dy) {
  dx = 0.0f;
  dy = -h;  // bottom-left
  if (alignment == "topleft") dy = 0.0f;
  else if (alignment == "top") dx = -w / 2, dy = 0.0f;
  else if (alignment == "topright") dx = -w, dy = 0.0f;
  else if (alignment == "left") dy = -h / 2;
  else if (alignment == "center") dx = -w / 2, dy = -h / 2;
  else if (alignment == "right") dx = -w, dy = -h / 2;
  else if (alignment == "bottom") dx = -w / 2;
  else if (alignment == "bottomright") dx = -w;
}

/// Grows a box (min x, min y, max x, max y) to hold a point.
void Hold(float (&box)[4], float x, float y) {
  box[0] = std::min(box[0], x);
  box[1] = std::min(box[1], y);
  box[2] = std::max(box[2], x);
  box[3] = std::max(box[3], y);
}

}  // namespace

TmxRect TmxMap::ObjectArea(const TmxObjectGroup& layer, const TmxObject& object) const {
  // The outline relative to the object's origin, before the rotation: a polygon's points,
  // or the four corners of the box.
  float left = 0.0f, top = 0.0f;
  if (!object.tile.Empty()) {
    if (auto r = ResolveGid(object.tile.gid)) {
      AlignmentOffset(r->tileset->objectAlignment, object.width, object.height, left, top);
      left += static_cast<float>(r->tileset->tileOffsetX);
      top += static_cast<float>(r->tileset->tileOffsetY);
    }
  }
  // Quarter turns are turned exactly; other angles through sine and cosine. Clockwise on
  // screen with y downward: (x, y) turns to (x cos - y sin, x sin + y cos).
  float c = 1.0f, s = 0.0f;
  switch (object.QuarterTurns()) {
    case 0: break;
    case 1: c = 0.0f, s = 1.0f; break;
    case 2: c = -1.0f, s = 0.0f; break;
    case 3: c = 0.0f, s = -1.0f; break;
    default: {
      const double a = static_cast<double>(object.rotation) * 3.14159265358979323846 / 180.0;
      c = static_cast<float>(std::cos(a));
      s = static_cast<float>(std::sin(a));
    }
  }
  float box[4] = {INFINITY, INFINITY, -INFINITY, -INFINITY};
  auto turned = [&](float x, float y) { Hold(box, x * c - y * s, x * s + y * c); };
  const bool outline = object.shape == TmxObjectShape::Polygon || object.shape == TmxObjectShape::Polyline;
  if (outline && !object.points.empty()) {
    for (const TmxPoint& p : object.points) turned(p.x, p.y);
  } else if (object.shape == TmxObjectShape::Point || outline) {
    turned(0.0f, 0.0f);
  } else {
    const float w = object.width, h = object.height;
    turned(left, top);
    turned(left + w, top);
    turned(left + w, top + h);
    turned(left, top + h);
  }
  const float tw = tileWidth > 0 ? static_cast<float>(tileWidth) : 1.0f;
  const float th = tileHeight > 0 ? static_cast<float>(tileHeight) : 1.0f;
  const float ox = object.x + layer.offsetX, oy = object.y + layer.offsetY;
  return {(ox + box[0]) / tw, (oy + box[1]) / th, (box[2] - box[0]) / tw, (box[3] - box[1]) / th};
}

}  // namespace engine::tmx
