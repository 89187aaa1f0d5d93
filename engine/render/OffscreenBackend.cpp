/*
 * Renders without a window: one backend only reports a size, the other draws into a surface in
 * memory with SDL's software renderer. Render draws each frame, unless onlyScreenshots_ is set:
 * then it just notes the scenes and the target size, and SaveScreenshot draws when asked. If
 * setting up fails, drawer_ stays null and Render still sets the size that shapes the cameras'
 * views.
 */
#include "engine/render/OffscreenBackend.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

/// Draws nothing; cameras still shape their views by its size.
class NullBackend : public RenderBackend {
 public:
  NullBackend(int w, int h) : size_{static_cast<float>(w), static_cast<float>(h)} {}
  void Render(SceneManager& scenes) override { RenderSystem::Of(scenes.persistent()).SetTargetSize(size_); }
  Vec2 ViewportSize() const override { return size_; }

 private:
  Vec2 size_;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateNullBackend(int w, int h) {
  return std::make_unique<NullBackend>(std::max(1, w), std::max(1, h));
}

std::unique_ptr<RenderBackend> CreateOffscreenBackend(int w, int h, bool onlyScreenshots) {
  return std::make_unique<OffscreenBackend>(w, h, onlyScreenshots);
}

OffscreenBackend::OffscreenBackend(int w, int h, bool onlyScreenshots)
    : w_(std::clamp(w, 1, 16384)), h_(std::clamp(h, 1, 16384)), onlyScreenshots_(onlyScreenshots) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // A failed surface ends here too, since no renderer is tried without one.
  if (!renderer_) {
    Log::Error(std::string("cannot make an offscreen image of ") + std::to_string(w_) + " x " + std::to_string(h_) +
               ": " + SDL_GetError());
    return;
  }
  // The 0 means no settling: a new sprite density is taken up in the frame that first wants it.
  drawer_ = std::make_unique<FrameDrawer>(renderer_, true, 0);
}

OffscreenBackend::~OffscreenBackend() {
  drawer_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  // Freed last, because the renderer draws into it.
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenBackend::Render(SceneManager& scenes) {
  // Borrowed, not owned: with onlyScreenshots_, the scenes must still be alive when SaveScreenshot
  // draws them.
  last_ = &scenes;
  if (!drawer_ || onlyScreenshots_) {
    RenderSystem::Of(scenes.persistent()).SetTargetSize(ViewportSize());
    return;
  }
  drawer_->Draw(scenes, ViewportSize());
  // SDL may hold draw calls back in a batch; the flush gets them into the surface before Pixel or
  // SaveScreenshot reads it.
  SDL_RenderFlush(renderer_);
}

bool OffscreenBackend::SaveScreenshot(const std::string& png, std::string* error) {
  if (!surface_) {
    if (error) *error = "there is no image to save";
    return false;
  }
  if (onlyScreenshots_ && drawer_ && last_) {
    // Twice: the first drawing finds the sizes pictures are drawn at, the second draws
    // them from rasters of those sizes.
    for (int i = 0; i < 2; ++i) drawer_->Draw(*last_, ViewportSize());
    SDL_RenderFlush(renderer_);
  }
  if (IMG_SavePNG(surface_, png.c_str()) != 0) {
    if (error) *error = "cannot write " + png + ": " + IMG_GetError();
    return false;
  }
  return true;
}

SDL_Color OffscreenBackend::Pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
  // The pitch counts bytes, so the row is found on a byte pointer before the cast lets x count
  // whole pixels.
  std::uint32_t v = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                           y * surface_->pitch)[x];
  // The format packs a pixel as 0xAARRGGBB: 0xFF336699 gives red 0x33, green 0x66, blue 0x99.
  // Alpha is reported as 255 whatever is stored.
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), 255};
}

}  // namespace engine
