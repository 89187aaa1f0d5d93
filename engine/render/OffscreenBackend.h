#pragma once
#include <SDL.h>

#include <memory>

#include "engine/render/FrameDrawer.h"
#include "engine/render/RenderBackend.h"

namespace engine {

/// Draws with SDL's software renderer into an image of a fixed size: screenshots and
/// tests without a display.
class OffscreenBackend : public RenderBackend {
 public:
  /// `onlyScreenshots`: Render draws nothing (cameras still see the size); SaveScreenshot
  /// draws the last frame's scenes, then saves them.
  OffscreenBackend(int w, int h, bool onlyScreenshots = false);
  ~OffscreenBackend() override;

  void Render(SceneManager& scenes) override;
  bool SaveScreenshot(const std::string& png, std::string* error) override;
  Vec2 ViewportSize() const override { return {static_cast<float>(w_), static_cast<float>(h_)}; }

  /// The colour of a pixel of the last frame (opaque, 0..255 per channel in r, g, b).
  SDL_Color Pixel(int x, int y) const;
  const SDL_Surface* surface() const { return surface_; }
  FrameDrawer& drawer() { return *drawer_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  int w_, h_;
  bool onlyScreenshots_;
  SceneManager* last_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameDrawer> drawer_;
};

}  // namespace engine
