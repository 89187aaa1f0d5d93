#pragma once
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Painter;

/// Where one camera draws this frame: its view of the world and its place on the target.
struct DrawContext {
  Painter& painter;
  const Camera& camera;
  Rect view;    ///< world rectangle seen (lower-left corner)
  Rect pixels;  ///< where it lands on the target (top-left corner, pixels)
  float scaleX = 1, scaleY = 1;  ///< pixels per world unit

  Vec2 ToPixels(Vec2 world) const {
    return {pixels.x + (world.x - view.x) * scaleX, pixels.y + (view.y + view.h - world.y) * scaleY};
  }
  /// A world rectangle (lower-left corner) as a pixel rectangle (top-left corner).
  Rect ToPixels(const Rect& world) const {
    Vec2 tl = ToPixels(Vec2{world.x, world.y + world.h});
    return {tl.x, tl.y, world.w * scaleX, world.h * scaleY};
  }
};

/// A renderer drawn by the cameras into the world: sprites, tile layers, lines,
/// particles. It registers itself with its scene's draw lists when it awakes; drawing
/// is ordered by sortingLayer, then sortingOrder, then creation order. Draw never
/// changes the game: everything it needs is computed from the object as it is.
/// A subclass that overrides Awake calls WorldRenderer::Awake() first.
class WorldRenderer : public Renderer {
 public:
  void Awake() override;
  /// World-space box around what it draws (an empty box draws nothing).
  virtual Rect worldBounds() const = 0;
  /// Draws for one camera; skips what lies outside `ctx.view`.
  virtual void Draw(const DrawContext& ctx) const = 0;
  /// Seen by the main camera: enabled, active, and inside its view. A pure geometric
  /// test, the same with or without a screen.
  bool isVisible() const;
};

}  // namespace engine
