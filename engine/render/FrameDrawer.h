#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

class Camera;
class SceneManager;
class WorldRenderer;

/// Draws one frame of the loaded and the kept scene with an SDL renderer: every
/// camera in depth order, its renderers in drawing order, then the interface. Keeps
/// the atlas at the main camera's pixel density. Moving objects are drawn between their
/// physics states (see MotionSmoothing). The backends differ only in where the pixels go.
class FrameDrawer {
 public:
  /// `settleFrames`: frames a new density must hold before the sprites are rasterized
  /// again (a window being resized would otherwise rasterize at every step).
  FrameDrawer(SDL_Renderer* renderer, bool software, int settleFrames);

  void Draw(SceneManager& scenes, Vec2 targetSize);
  SpriteAtlas& atlas() { return atlas_; }
  /// See Painter::useTurnedCopies.
  bool useTurnedCopies = true;
  /// When set, the next frames' copies and fills are appended here (see Painter::record).
  std::vector<DrawnCopy>* record = nullptr;

 private:
  float WantedDensity(SceneManager& scenes, Vec2 targetSize);
  void ClearBars(Painter& painter, Vec2 size);
  /// The cameras' views and the interface, with `painter`.
  void DrawScene(SceneManager& scenes, Painter& painter);
  SDL_Renderer* renderer_;
  bool software_;
  int settleFrames_;
  SpriteAtlas atlas_;
  float pending_ = 0;
  int pendingFrames_ = 0;
  std::vector<WorldRenderer*> renderers_;
  std::vector<Camera*> cameras_;
};

}  // namespace engine
