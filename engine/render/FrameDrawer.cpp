/*
 * Draws a frame of the kept and the active scene: gathers and sorts their cameras and renderers,
 * settles the sprite density, updates the atlas, then paints bars, views and overlays. Draw
 * refills cameras_ and renderers_ each time, and the helpers read them, so they must run after
 * that gathering. The target size is set earlier still, because the cameras' views take their
 * shape from it.
 */
#include "engine/render/FrameDrawer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

FrameDrawer::FrameDrawer(SDL_Renderer* renderer, bool software, int settleFrames)
    : renderer_(renderer), software_(software), settleFrames_(settleFrames), atlas_(renderer, software) {
  atlas_.SetSettleFrames(settleFrames);
}

void FrameDrawer::ClearBars(Painter& painter, Vec2 size) {
  // The cameras fill their views; only the bars around them are cleared, when the
  // first camera's view holds every other one.
  const Camera* first = cameras_.empty() ? nullptr : cameras_.front();
  // Without a first camera that fills its view, old pixels could show through, so the whole target
  // is cleared.
  if (!first || !first->clearBackground) {
    painter.Clear(Color::Black());
    return;
  }
  Rect v = first->pixelRect();
  for (const Camera* c : cameras_) {
    Rect o = c->pixelRect();
    if (o.x < v.x || o.y < v.y || o.x + o.w > v.x + v.w || o.y + o.h > v.y + v.h) {
      painter.Clear(Color::Black());
      return;
    }
  }
  // The top and bottom bars take the full width and the side bars only the view's height, so they
  // do not overlap. A 1865 x 1080 view at x = 27 on 1920 x 1080 gets side bars 27 and 28 pixels
  // wide.
  const Color black = Color::Black();
  painter.FillRect({0, 0, size.x, v.y}, black);
  painter.FillRect({0, v.y + v.h, size.x, size.y - v.y - v.h}, black);
  painter.FillRect({0, v.y, v.x, v.h}, black);
  painter.FillRect({v.x + v.w, v.y, size.x - v.x - v.w, v.h}, black);
}

float FrameDrawer::WantedDensity(SceneManager& scenes, Vec2 size) {
  if (Camera* main = Camera::main(scenes)) return main->pixelsPerUnit();
  if (!cameras_.empty()) return cameras_.front()->pixelsPerUnit();
  // With no camera the present density is kept. Before there is one, a tenth of the height matches
  // a default camera, which sees 2 x 5 units: 1080 pixels give 108.
  return atlas_.pixelsPerUnit() > 0 ? atlas_.pixelsPerUnit() : size.y / 10.0f;
}

void FrameDrawer::Draw(SceneManager& scenes, Vec2 size) {
  // Moving objects and what follows them are drawn between their last two physics
  // states, and put back where they are simulated once drawn.
  MotionSmoothing::DrawScope smoothing(scenes.motion());
  RenderSystem& kept = RenderSystem::Of(scenes.persistent());
  RenderSystem& loaded = RenderSystem::Of(scenes.active());
  kept.SetTargetSize(size);

  cameras_.clear();
  kept.CollectCameras(cameras_);
  loaded.CollectCameras(cameras_);
  // std::sort does not keep the order of equals, so creationOrder settles ties and the drawing
  // order stays the same from frame to frame.
  std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->creationOrder() < b->creationOrder();
  });
  renderers_.clear();
  kept.CollectRenderers(renderers_);
  loaded.CollectRenderers(renderers_);
  std::sort(renderers_.begin(), renderers_.end(), [](const WorldRenderer* a, const WorldRenderer* b) {
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->creationOrder() < b->creationOrder();
  });

  // Sprites are rasterized for the main camera's pixel density.
  float wanted = SpriteAtlas::Bucket(WantedDensity(scenes, size), software_);
  float ppu = atlas_.pixelsPerUnit();
  if (ppu <= 0) {
    ppu = wanted;
  } else if (wanted != ppu) {
    // A different density restarts the count. With settleFrames_ at 2, the third frame in a row
    // that wants the same new density switches to it; with 0, the first does.
    if (wanted != pending_) {
      pending_ = wanted;
      pendingFrames_ = 0;
    }
    if (++pendingFrames_ > settleFrames_) ppu = wanted;
  } else {
    pendingFrames_ = 0;
  }
  SpriteLibrary& library = kept.sprites();
  atlas_.SetDensity(ppu);
  if (atlas_.WillLoad(library)) {
    // Sprites are about to be loaded: a pass that draws nothing finds the sizes they
    // are drawn at, so that each is loaded once, at that size.
    Painter measure(renderer_, &atlas_, size);
    measure.measureOnly = true;
    DrawScene(scenes, measure);
  }
  atlas_.Update(library, ppu);

  Painter painter(renderer_, &atlas_, size);
  painter.useTurnedCopies = useTurnedCopies;
  painter.record = record;
  painter.SetClip(nullptr);
  ClearBars(painter, size);
  DrawScene(scenes, painter);
}

// Serves both the measuring pass and the real one, so the sizes measured are those later drawn.
void FrameDrawer::DrawScene(SceneManager& scenes, Painter& painter) {
  for (const Camera* cam : cameras_) {
    Rect px = cam->pixelRect();
    Rect view = cam->viewRect();
    // An empty view would make the scales below divide by zero.
    if (px.w <= 0 || px.h <= 0 || view.w <= 0 || view.h <= 0) continue;
    DrawContext ctx{painter, *cam, view, px, px.w / view.w, px.h / view.h};
    painter.SetClip(&px);
    if (cam->clearBackground) {
      Color bg = cam->backgroundColor;
      // Opaque whatever alpha was chosen: ClearBars may have left last frame's pixels inside the
      // view, and this fill must cover them.
      bg.a = 1;
      painter.FillRect(px, bg);
    }
    // Layer n tests bit n of the mask. The & 31 keeps the shift within 32 bits, so layer 33 would
    // test bit 1.
    for (const WorldRenderer* r : renderers_)
      if (cam->cullingMask & (1u << (static_cast<unsigned>(r->gameObject().layer()) & 31u))) {
        painter.keptScene = &r->gameObject().scene() == &scenes.persistent();
        r->Draw(ctx);
      }
    painter.keptScene = false;
  }
  // Overlays may draw over the whole target, bars included. The active scene's come second and so
  // lie above the kept scene's.
  painter.SetClip(nullptr);
  for (Scene* s : {&scenes.persistent(), &scenes.active()})
    for (std::size_t i = 0; i < s->systemCount(); ++i)
      if (auto* overlay = dynamic_cast<ScreenOverlay*>(s->systemAt(i))) overlay->DrawOverlay(painter);
}

}  // namespace engine
