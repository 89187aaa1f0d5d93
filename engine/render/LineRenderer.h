#pragma once
#include <SDL.h>

#include <vector>

#include "engine/render/WorldRenderer.h"

namespace engine {

/// A line through points, `width` world units wide, in the renderer's colour.
class LineRenderer : public WorldRenderer {
 public:
  std::vector<Vec3> points;
  float width = 0.1f;
  /// false: the points are in the object's local space.
  bool useWorldSpace = true;
  /// Joins the last point back to the first.
  bool loop = false;

  int positionCount() const { return static_cast<int>(points.size()); }
  void SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) points[static_cast<std::size_t>(index)] = p;
  }

  Rect worldBounds() const override;
  void Draw(const DrawContext& ctx) const override;

 private:
  Vec2 WorldPoint(std::size_t i) const;
  mutable std::vector<SDL_Vertex> vertices_;  // reused from frame to frame
};

}  // namespace engine
