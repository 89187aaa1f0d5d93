/*
 * Turns one tile layer of a map into a compact grid and draws the part of it that a camera sees.
 * SetLayer does the lookups up front: it resolves each distinct tile id to an entry in kinds_ and
 * packs that entry's index with the flip bits into cells_. Draw then works from these tables
 * without going back to the map. worldBounds and Draw both allow for overhang_, which SetLayer
 * gathers so that pictures larger than their cell are not culled too early. AddLayers creates the
 * child objects and calls SetLayer on each.
 */
#include "engine/render/TileLayerRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tmx/TmxMap.h"

namespace engine {

namespace {

/// "#rrggbb" or "#aarrggbb" as Tiled writes colours; white when empty or unreadable.
Color ParseTint(const std::string& s) {
  std::string h = s.size() && s[0] == '#' ? s.substr(1) : s;
  if (h.size() != 6 && h.size() != 8) return Color::White();
  // Checked before converting because std::stoi throws when it finds no digit and would accept a
  // half-valid pair such as "1g".
  for (char c : h)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return Color::White();
  auto byte = [&](std::size_t at) { return static_cast<float>(std::stoi(h.substr(at, 2), nullptr, 16)) / 255.0f; };
  if (h.size() == 6) return {byte(0), byte(2), byte(4), 1};
  // Eight digits put alpha first: "#80ff0000" gives byte(0) = 128/255, so alpha is about 0.5 and
  // red is 1.
  return {byte(2), byte(4), byte(6), byte(0)};
}

}  // namespace

// Null before SetLayer or when the index is past the map's tile layers; the pointer stays good
// while map_ holds the map.
const tmx::TmxTileLayer* TileLayerRenderer::layer() const {
  return map_ && layerIndex_ < map_->tileLayers.size() ? &map_->tileLayers[layerIndex_] : nullptr;
}

void TileLayerRenderer::SetLayer(std::shared_ptr<const tmx::TmxMap> map, std::size_t layerIndex) {
  map_ = std::move(map);
  layerIndex_ = layerIndex;
  // Slot 0 is a placeholder, so that a kind of 0 can mean an empty cell.
  kinds_.assign(1, Kind{});
  cells_.clear();
  tiles_ = 0;
  overhang_ = {};
  const tmx::TmxTileLayer* l = layer();
  // The old tiles are already gone here, so a failed call leaves nothing to draw. A tile size of
  // zero is refused because the conversions to units below divide by it.
  if (!l || map_->tileWidth <= 0 || map_->tileHeight <= 0) {
    width_ = height_ = 0;
    if (map_) Log::Error("map " + map_->name + ": no tile layer " + std::to_string(layerIndex) + " to draw");
    return;
  }
  const float tw = static_cast<float>(map_->tileWidth), th = static_cast<float>(map_->tileHeight);
  width_ = l->width;
  height_ = l->height;
  layerOffset_ = {l->offsetX / tw, l->offsetY / th};
  Color tint = ParseTint(l->tintColor);
  tint_ = {tint.r, tint.g, tint.b, tint.a * l->opacity};
  SpriteLibrary& lib = SpriteLibrary::Of(scenes());

  // Failed ids are cached too, as kind 0, so each distinct id is resolved once however many cells
  // use it.
  std::map<std::uint32_t, std::uint32_t> kindOfGid;
  std::map<std::uint32_t, bool> reported;
  cells_.assign(l->tiles.size(), 0);
  for (std::size_t i = 0; i < l->tiles.size(); ++i) {
    const tmx::TmxTileId& id = l->tiles[i];
    if (id.Empty()) continue;
    std::uint32_t kind = 0;
    if (auto it = kindOfGid.find(id.gid); it != kindOfGid.end()) {
      kind = it->second;
    } else {
      Kind k;
      std::string problem;
      if (auto r = map_->ResolveGid(id.gid)) {
        const tmx::TmxTileset& ts = *r->tileset;
        if (ts.IsImageCollection()) {
          const tmx::TmxTilesetTile* t = ts.FindTile(r->localId);
          if (t && !t->image.Empty()) {
            k.sprite = lib.GetFile(t->image.path);
            // The size given in the map comes first, then the loaded picture's own, then one cell.
            Vec2 px = t->image.width > 0 && t->image.height > 0
                          ? Vec2{static_cast<float>(t->image.width), static_cast<float>(t->image.height)}
                          : (k.sprite.info() ? k.sprite.info()->pixels : Vec2{tw, th});
            k.size = {px.x / tw, px.y / th};
          } else {
            problem = "has no picture";
          }
        } else {
          k.sprite = lib.GetFile(ts.image.path);
          tmx::TmxRect src = ts.SourceRect(r->localId);
          Vec2 px = ts.image.width > 0 && ts.image.height > 0
                        ? Vec2{static_cast<float>(ts.image.width), static_cast<float>(ts.image.height)}
                        : (k.sprite.info() ? k.sprite.info()->pixels : Vec2{});
          if (src.width > 0 && src.height > 0 && px.x > 0 && px.y > 0) {
            k.whole = false;
            // The piece is kept as fractions of the whole picture: a 32x32 tile at x 32, y 0 in a
            // 256x128 picture gives {0.125, 0, 0.125, 0.25}.
            k.part = {src.x / px.x, src.y / px.y, src.width / px.x, src.height / px.y};
            k.size = {src.width / tw, src.height / th};
          } else {
            problem = "lies outside its tile set's picture";
          }
        }
        k.offset = {static_cast<float>(ts.tileOffsetX) / tw, static_cast<float>(ts.tileOffsetY) / th};
        if (problem.empty() && !k.sprite.valid()) problem = "has a picture that cannot be read";
      } else {
        problem = "belongs to no tile set";
      }
      if (!problem.empty()) {
        if (!reported[id.gid])
          Log::Error("map " + map_->name + ", layer \"" + l->name + "\": tile " + std::to_string(id.gid) + " " +
                     problem + "; it is left empty");
        reported[id.gid] = true;
        kindOfGid[id.gid] = 0;
        continue;
      }
      // The longer side counts on both axes because a diagonal flip swaps width and height. A
      // picture of 1x2 units without an offset gives an overhang of 1 each way.
      overhang_.x = std::max(overhang_.x, std::max(k.size.x, k.size.y) - 1 + std::fabs(k.offset.x));
      overhang_.y = std::max(overhang_.y, std::max(k.size.x, k.size.y) - 1 + std::fabs(k.offset.y));
      kinds_.push_back(k);
      kind = static_cast<std::uint32_t>(kinds_.size() - 1);
      kindOfGid[id.gid] = kind;
    }
    if (kind == 0) continue;
    std::uint32_t o = (id.flippedHorizontally ? orient::kFlipX : 0) | (id.flippedVertically ? orient::kFlipY : 0) |
                      (id.flippedDiagonally ? orient::kDiagonal : 0);
    // The low three bits hold the orientation and the rest the kind, so kind 5 is stored as 40
    // plus its flip bits. Draw takes them apart with >> 3 and & 7.
    cells_[i] = kind << 3 | o;
    ++tiles_;
  }
}

// Rows go down from the top, so the lower edge is the top minus the height. A 10x5 layer at the
// origin with an overhang of 1 gives {-1, -6, 12, 7}.
Rect TileLayerRenderer::worldBounds() const {
  if (width_ <= 0 || height_ <= 0) return {};
  Vec3 o = transform().position();
  float left = o.x + layerOffset_.x, top = o.y - layerOffset_.y;
  return {left - overhang_.x, top - static_cast<float>(height_) - overhang_.y,
          static_cast<float>(width_) + 2 * overhang_.x, static_cast<float>(height_) + 2 * overhang_.y};
}

void TileLayerRenderer::Draw(const DrawContext& ctx) const {
  if (width_ <= 0 || tiles_ == 0) return;
  Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
  if (c.a <= 0) return;
  Vec3 o = transform().position();
  float left = o.x + layerOffset_.x, top = o.y - layerOffset_.y;
  // Cells whose pictures may reach into the view (clamped as floats: a far view
  // must not overflow an int).
  auto cellIndex = [](float v, int last) { return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(last))); };
  // Pictures extend right from their cell, so the range starts up to overhang_.x before the view.
  // A view wholly left of the layer makes cx1 -1, and the column loop does not run.
  int cx0 = std::max(0, cellIndex(std::floor(ctx.view.x - left - overhang_.x), width_ - 1));
  int cx1 = cellIndex(std::ceil(ctx.view.x + ctx.view.w - left), width_ - 1);
  // Row numbers grow downwards, so the view's top edge gives the first row and its bottom edge the
  // last. Tall pictures rise out of lower cells, hence the overhang on cy1. With top 0, a view
  // from y -8 to -4 and an overhang of 1, rows 3 to 9 are tried.
  int cy0 = std::max(0, cellIndex(std::floor(top - (ctx.view.y + ctx.view.h)) - 1, height_ - 1));
  int cy1 = cellIndex(std::ceil(top - ctx.view.y + overhang_.y), height_ - 1);
  for (int cy = cy0; cy <= cy1; ++cy) {
    const std::uint32_t* row = cells_.data() + static_cast<std::size_t>(cy) * static_cast<std::size_t>(width_);
    float cellBottom = top - static_cast<float>(cy) - 1;
    for (int cx = cx0; cx <= cx1; ++cx) {
      std::uint32_t cell = row[cx];
      if (!cell) continue;
      const Kind& k = kinds_[cell >> 3];
      std::uint8_t turn = static_cast<std::uint8_t>(cell & 7);
      Vec2 size = (turn & orient::kDiagonal) ? Vec2{k.size.y, k.size.x} : k.size;
      // Pictures stand on the bottom-left corner of their cell.
      Rect world{left + static_cast<float>(cx) + k.offset.x, cellBottom - k.offset.y, size.x, size.y};
      // The cell range is generous, so each picture is tested exactly before it is drawn.
      if (!ctx.view.Overlaps(world)) continue;
      ctx.painter.DrawSprite(k.sprite, ctx.ToPixels(world), c, turn, k.whole ? nullptr : &k.part);
    }
  }
}

std::vector<TileLayerRenderer*> TileLayerRenderer::AddLayers(GameObject& parent,
                                                             std::shared_ptr<const tmx::TmxMap> map, int sortingOrder,
                                                             int sortingLayer) {
  std::vector<TileLayerRenderer*> out;
  if (!map) return out;
  int order = sortingOrder;
  for (const tmx::TmxLayerRef& ref : map->layers) {
    if (ref.kind != tmx::TmxLayerRef::Kind::Tile || ref.index >= map->tileLayers.size()) continue;
    const tmx::TmxTileLayer& l = map->tileLayers[ref.index];
    if (!l.visible) continue;
    GameObject& go = parent.scene().CreateObject(l.name, &parent.transform());
    auto& r = go.AddComponent<TileLayerRenderer>();
    r.sortingLayer = sortingLayer;
    // The order advances just for layers that get an object: starting at 10 with the second of
    // three tile layers hidden, the others get 10 and 11.
    r.sortingOrder = order++;
    r.SetLayer(map, ref.index);
    out.push_back(&r);
  }
  return out;
}

}  // namespace engine
