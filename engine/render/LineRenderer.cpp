/*
 * Draws a line as separate quads, one for each segment, with nothing added at the corners.
 * WorldPoint brings the points into world space for both the culling bounds and the drawing, and
 * all the triangles go to the painter in one call.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"

namespace engine {

Vec2 LineRenderer::WorldPoint(std::size_t i) const {
  return useWorldSpace ? points[i].xy() : transform().TransformPoint(points[i]).xy();
}

Rect LineRenderer::worldBounds() const {
  if (points.empty()) return {};
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    Vec2 p = WorldPoint(i);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  float h = width / 2;
  return {minX - h, minY - h, maxX - minX + width, maxY - minY + width};
}

void LineRenderer::Draw(const DrawContext& ctx) const {
  if (points.size() < 2 || width <= 0 || color.a <= 0 || !ctx.view.Overlaps(worldBounds())) return;
  SDL_Color c{ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
  // A loop of 4 points has 4 segments; the last runs from point 3 to (3 + 1) % 4 = 0.
  std::size_t segments = loop ? points.size() : points.size() - 1;
  vertices_.clear();
  for (std::size_t i = 0; i < segments; ++i) {
    Vec2 a = ctx.ToPixels(WorldPoint(i)), b = ctx.ToPixels(WorldPoint((i + 1) % points.size()));
    Vec2 d = b - a;
    float len = d.Length();
    // Points that coincide give no direction, and the division by len below needs one.
    if (len < 1e-4f) continue;
    // Half the width across the segment, in pixels.
    Vec2 n{-d.y / len * width * 0.5f * ctx.scaleX, d.x / len * width * 0.5f * ctx.scaleY};
    SDL_Vertex q[4] = {{{a.x + n.x, a.y + n.y}, c, {0, 0}},
                       {{b.x + n.x, b.y + n.y}, c, {0, 0}},
                       {{b.x - n.x, b.y - n.y}, c, {0, 0}},
                       {{a.x - n.x, a.y - n.y}, c, {0, 0}}};
    for (int k : {0, 1, 2, 0, 2, 3}) vertices_.push_back(q[k]);
  }
  ctx.painter.DrawTriangles(vertices_.data(), static_cast<int>(vertices_.size()));
}

}  // namespace engine
