/*
 * Flattens the active canvases into a back-to-front list of image and text commands in window
 * pixels. BuildUiDrawList sets the viewport first, because the layout area and the canvas scales
 * follow from it, then walks each root canvas and passes its enabled images and texts to the
 * matching helper. Fully transparent graphics add no command. Text surfaces are borrowed, so the
 * list has to be painted before the next build.
 */
#include "engine/ui/UiDrawList.h"

#include <cmath>

#include <SDL_surface.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTreeWalk.h"

namespace engine {

namespace {

void AddImage(const Image& image, const UiNode& n, UiDrawList& out) {
  Color color = image.drawColor();
  // Negated so that a NaN alpha is dropped together with zero; the size and fill tests below do
  // the same.
  if (!(color.a > 0)) return;
  const Sprite& sprite = image.activeSprite();
  if (sprite.info() && !sprite.valid()) return;  // a picture that failed to load: the library said so
  Rect r = n.screenRect;
  if (!(r.w > 0 && r.h > 0)) return;
  const bool flipX = n.frame.scale.x < 0, flipY = n.frame.scale.y < 0;
  if (image.preserveAspect && sprite.valid()) {
    Vec2 size = sprite.size();
    if (size.x > 0 && size.y > 0) {
      float aspect = size.x / size.y;
      // A 200x100 rectangle with a square picture becomes 100 wide and moves right by 50, staying
      // centred.
      if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        r.x += (r.w - w) / 2;
        r.w = w;
      } else {
        float h = r.w / aspect;
        r.y += (r.h - h) / 2;
        r.h = h;
      }
    }
  }
  Rect source{0, 0, 1, 1};
  if (image.type == Image::Type::Filled) {
    float fill = image.fillAmount;
    if (!(fill > 0)) return;
    if (fill > 1) fill = 1;
    // Filling follows the aspect fit, so it is a share of the fitted picture. At width 100 and
    // fill 0.25, both the rectangle and the source keep a quarter: the picture is cut, not
    // squeezed. Mirrored, x moves by 75.
    float w = r.w * fill;
    if (flipX) r.x += r.w - w;  // the left of the picture is on the right of the window
    r.w = w;
    source.w = fill;
  }
  UiDrawCommand& c = out.commands.emplace_back();
  c.kind = UiDrawCommand::Kind::Image;
  c.rect = r;
  c.color = color;
  c.flipX = flipX;
  c.flipY = flipY;
  c.sprite = sprite;
  c.source = source;
  c.graphic = &image;
}

void AddText(Text& text, const UiNode& n, float pixelsPerUnit, FontCache& fonts, UiDrawList& out) {
  Color color = text.drawColor();
  if (!(color.a > 0)) return;
  // Has to come before surfaceVersion() is read below, since rendering changes the version.
  SDL_Surface* s = text.PrepareSurface(fonts, pixelsPerUnit, {n.localRect.w, n.localRect.h});
  if (!s) return;
  // The glyphs are rendered at the canvas' scale; the element's own scale stretches them.
  float w = static_cast<float>(s->w) * std::fabs(n.frame.scale.x) / pixelsPerUnit;
  float h = static_cast<float>(s->h) * std::fabs(n.frame.scale.y) / pixelsPerUnit;
  const Rect& r = n.screenRect;
  // Relies on Alignment listing three rows of three: MiddleRight is 5, so column 2 and row 1.
  int column = static_cast<int>(text.alignment()) % 3, row = static_cast<int>(text.alignment()) / 3;
  float x = column == 0 ? r.x : column == 1 ? r.x + (r.w - w) / 2 : r.x + r.w - w;
  float y = row == 0 ? r.y : row == 1 ? r.y + (r.h - h) / 2 : r.y + r.h - h;
  UiDrawCommand& c = out.commands.emplace_back();
  c.kind = UiDrawCommand::Kind::Text;
  c.rect = {x, y, w, h};
  c.color = color;
  c.flipX = n.frame.scale.x < 0;
  c.flipY = n.frame.scale.y < 0;
  c.surface = s;
  c.textId = text.textId();
  c.surfaceVersion = text.surfaceVersion();
  c.graphic = &text;
}

}  // namespace

void BuildUiDrawList(SceneManager& scenes, Vec2 viewport, UiDrawList& out) {
  out.viewport = viewport;
  out.commands.clear();
  UiSystem* ui = UiSystem::Find(scenes);
  if (!ui) return;
  ui->SetViewport(viewport);
  float pixelsPerUnit = 1;
  auto visit = [&](const UiNode& n) {
    for (auto& comp : n.object.components()) {
      auto* g = dynamic_cast<Graphic*>(comp.get());
      if (!g || !g->isActiveAndEnabled()) continue;
      if (auto* image = dynamic_cast<Image*>(g))
        AddImage(*image, n, out);
      else if (auto* text = dynamic_cast<Text*>(g))
        AddText(*text, n, pixelsPerUnit, ui->fonts(), out);
    }
  };
  const Rect area = ui->layoutArea();
  for (Canvas* canvas : ui->SortedCanvases()) {
    // Skipping a scale of zero also keeps AddText from dividing by it.
    pixelsPerUnit = std::fabs(canvas->ScaleFor({area.w, area.h}) * canvas->transform().localScale().y);
    if (!(pixelsPerUnit > 0)) continue;
    UiTreeWalk::Root(*canvas, area, visit);
  }
}

}  // namespace engine
