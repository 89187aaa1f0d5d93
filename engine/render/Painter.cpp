/*
 * Turns requests in target pixels into SDL calls on one renderer. Both sprite calls go through
 * Pick, which chooses a raster from the atlas or yields nothing; the texture is then tinted and
 * copied upright, from a turned copy, or with SDL's own flip and rotation. A measuring pass runs
 * the same size calculations but stops in Pick, after telling the atlas which size it would have
 * used. Clears, fills and copies also go to the record list when one is set, with the values SDL
 * was given.
 */
#include "engine/render/Painter.h"

#include <cmath>
#include <utility>

#include "engine/render/SpriteAtlas.h"

namespace engine {

namespace {

SDL_Rect Snap(const Rect& r) {
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

/// A software renderer copies 1:1 many times faster than it scales. Sprites are
/// rasterized at the screen's density, so a difference of a pixel or so between the
/// picture and its place is rounding: drawn 1:1, anchored at the top-left corner.
bool CloseEnough(int src, int dst) {
  int d = src > dst ? src - dst : dst - src;
  // Whole-number form of the tolerance: a place 100 px wide accepts a difference of 2 (400 <=
  // 400), one of 20 px accepts only 1 (200 <= 320).
  return d * 200 <= dst + 300;  // 1.5 px + 0.5 %
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, SpriteAtlas* atlas, Vec2 targetSize)
    : renderer_(renderer), atlas_(atlas), target_(targetSize) {}

void Painter::Clear(Color c) {
  if (measureOnly) return;
  SDL_SetRenderDrawColor(renderer_, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a));
  SDL_RenderClear(renderer_);
  if (record) record->push_back({nullptr, {}, false, {0, 0, target_.x, target_.y}, 0, false, {}, 0, c});
}

void Painter::FillRect(const Rect& px, Color c) {
  if (measureOnly) return;
  SDL_Rect r = Snap(px);
  if (r.w <= 0 || r.h <= 0) return;
  // An opaque fill simply overwrites, with the same result as blending. The mode stays set on the
  // renderer, so each drawing call that depends on it sets its own.
  SDL_SetRenderDrawBlendMode(renderer_, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a));
  SDL_RenderFillRect(renderer_, &r);
  if (record)
    record->push_back({nullptr, {}, false, {float(r.x), float(r.y), float(r.w), float(r.h)}, 0, false, {}, 0, c});
}

void Painter::SetClip(const Rect* px) {
  if (measureOnly) return;
  if (!px) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Rounded like the fills and upright sprites, so a clip and a fill of the same rectangle cover
  // the same pixels.
  SDL_Rect r = Snap(*px);
  SDL_RenderSetClipRect(renderer_, &r);
}

void Painter::Copy(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& d) {
  SDL_RenderCopy(renderer_, t, &src, &d);
  if (record) {
    // The tint is read back from the texture, so the record shows what this copy really used;
    // Modulate must therefore run before it.
    std::uint8_t r, g, b, a;
    SDL_GetTextureColorMod(t, &r, &g, &b);
    SDL_GetTextureAlphaMod(t, &a);
    record->push_back({t, src, false, {float(d.x), float(d.y), float(d.w), float(d.h)}, 0, false, {}, 0,
                       {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}});
  }
}

void Painter::DrawTexture(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                          const SDL_FPoint* center, int flip) {
  if (measureOnly) return;
  SDL_RenderCopyExF(renderer_, t, src, &dst, angle, center, static_cast<SDL_RendererFlip>(flip));
  if (record) {
    std::uint8_t r, g, b, a;
    SDL_GetTextureColorMod(t, &r, &g, &b);
    SDL_GetTextureAlphaMod(t, &a);
    record->push_back({t, src ? *src : SDL_Rect{}, src == nullptr, dst, angle, center != nullptr,
                       center ? *center : SDL_FPoint{}, flip, {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}});
  }
}

// The tint is state of the texture and lasts until the next call, so sprite draws set it right
// before their copy.
void Painter::Modulate(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b));
  SDL_SetTextureAlphaMod(t, ColorByte(c.a));
}

const SpriteAtlas::Entry* Painter::Pick(const Sprite& sprite, int fullW, int fullH) {
  // Drawn at another size than its raster, a sprite gets one of its own (the next
  // frames, or at once after a measuring pass) and is copied 1:1.
  int rasterW = 0, rasterH = 0;
  SpriteAtlas::PixelSize(*sprite.info(), atlas_->pixelsPerUnit(), rasterW, rasterH);
  // A size that rounds to zero, possible for a tiny rotated sprite, keeps the ordinary raster.
  const bool ownSize = fullW > 0 && fullH > 0 && (!CloseEnough(rasterW, fullW) || !CloseEnough(rasterH, fullH));
  if (measureOnly) {
    // Zeros report that the ordinary raster is good enough.
    atlas_->Measured(*sprite.info(), ownSize ? fullW : 0, ownSize ? fullH : 0);
    return nullptr;
  }
  // Until a raster of the exact size exists, the ordinary one is drawn scaled; only when that is
  // missing too is the sprite requested and skipped for now.
  const SpriteAtlas::Entry* e = ownSize ? atlas_->Sized(*sprite.info(), fullW, fullH) : nullptr;
  if (!e) e = atlas_->Find(*sprite.info());
  if (!e) {
    atlas_->Request(*sprite.info());
    return nullptr;
  }
  atlas_->Drawn(*e, keptScene);
  return e;
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& dst, Color c, std::uint8_t o, const Rect* part) {
  // A fully transparent sprite leaves before Pick, so it is neither requested nor counted as
  // drawn.
  if (!sprite.valid() || !atlas_ || c.a <= 0) return;
  SDL_Rect d = Snap(dst);
  if (d.w <= 0 || d.h <= 0) return;
  o &= 7;
  // The whole picture's size on the target.
  int fullW = part && part->w > 0 ? static_cast<int>(std::lround(d.w / part->w)) : d.w;
  // The raster is chosen for the whole sprite even when a piece is drawn: a piece 16 px wide that
  // is 0.25 of the sprite asks for a raster 64 px wide.
  int fullH = part && part->h > 0 ? static_cast<int>(std::lround(d.h / part->h)) : d.h;
  // Rasters are stored unturned, so a diagonal place of 20x40 needs a 40x20 raster.
  if (o & orient::kDiagonal) std::swap(fullW, fullH);
  const SpriteAtlas::Entry* e = Pick(sprite, fullW, fullH);
  if (!e) return;
  SDL_Rect src = e->rect;
  if (part) {
    src.x = e->rect.x + static_cast<int>(std::lround(part->x * e->rect.w));
    src.y = e->rect.y + static_cast<int>(std::lround(part->y * e->rect.h));
    // A thin piece can round to nothing; at least one pixel is kept so that there is something to
    // copy.
    src.w = std::max(1, static_cast<int>(std::lround(part->w * e->rect.w)));
    src.h = std::max(1, static_cast<int>(std::lround(part->h * e->rect.h)));
  }
  const bool software = atlas_->software();
  // Pieces do not use turned copies, because src is measured in the unturned raster.
  if (o == 0 || (software && useTurnedCopies && !part)) {
    SDL_Texture* t = e->texture;
    if (o != 0) {
      t = atlas_->Turned(*e, o);
      if (!t) return;
      // A turned copy is a texture of its own, read from its corner, with the sides swapped by the
      // diagonal.
      src = {0, 0, (o & orient::kDiagonal) ? e->rect.h : e->rect.w, (o & orient::kDiagonal) ? e->rect.w : e->rect.h};
    }
    // Within the tolerance the place takes the raster's size: a 101 px raster meant for 100 px is
    // drawn 101 wide. Both sides must match before SDL can copy without scaling.
    if (software) {
      if (CloseEnough(src.w, d.w)) d.w = src.w;
      if (CloseEnough(src.h, d.h)) d.h = src.h;
    }
    Modulate(t, c);
    Copy(t, src, d);
    return;
  }
  // Flips (and the diagonal as a quarter turn) done by the renderer.
  Modulate(e->texture, c);
  if (!(o & orient::kDiagonal)) {
    int flip = ((o & orient::kFlipX) ? SDL_FLIP_HORIZONTAL : 0) | ((o & orient::kFlipY) ? SDL_FLIP_VERTICAL : 0);
    SDL_FRect df{float(d.x), float(d.y), float(d.w), float(d.h)};
    DrawTexture(e->texture, &src, df, 0.0, nullptr, flip);
    return;
  }
  // x and y swapped = flipped vertically, then a quarter turn clockwise; a flip after
  // the turn is the other flip before it.
  int flip = SDL_FLIP_VERTICAL;
  // With the diagonal and kFlipX the two vertical flips cancel, which leaves a plain quarter turn
  // clockwise.
  if (o & orient::kFlipX) flip ^= SDL_FLIP_VERTICAL;
  if (o & orient::kFlipY) flip ^= SDL_FLIP_HORIZONTAL;
  // SDL turns the rectangle about its centre, so it is given with swapped sides around d's centre.
  // For d at 0,0 of 20x40 that is -10,10 of 40x20, which covers d exactly after the turn.
  SDL_FRect r{d.x + d.w * 0.5f - d.h * 0.5f, d.y + d.h * 0.5f - d.w * 0.5f, static_cast<float>(d.h),
              static_cast<float>(d.w)};
  DrawTexture(e->texture, &src, r, 90.0, nullptr, flip);
}

void Painter::DrawSpriteRotated(const Sprite& sprite, const Rect& dst, Vec2 pivot, float angleDeg, std::uint8_t flip,
                                Color c) {
  if (!sprite.valid() || !atlas_ || c.a <= 0) return;
  const SpriteAtlas::Entry* e =
      Pick(sprite, static_cast<int>(std::lround(dst.w)), static_cast<int>(std::lround(dst.h)));
  if (!e) return;
  Modulate(e->texture, c);
  // Kept in fractions of a pixel: rounding the place would make a slowly moving or turning sprite
  // jitter.
  SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  SDL_FPoint center{pivot.x, pivot.y};
  int f = ((flip & orient::kFlipX) ? SDL_FLIP_HORIZONTAL : 0) | ((flip & orient::kFlipY) ? SDL_FLIP_VERTICAL : 0);
  DrawTexture(e->texture, &e->rect, d, angleDeg, &center, f);
}

void Painter::DrawTriangles(const SDL_Vertex* vertices, int count) {
  if (count < 3 || measureOnly) return;
  // An earlier opaque fill may have left blending off.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices, count, nullptr, 0);
}

}  // namespace engine
