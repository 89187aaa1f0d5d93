/*
 * Turns a string into one cached texture and copies it to the screen for each camera that sees it.
 * The setters only mark the cache dirty; Draw, which is const and so works through mutable fields,
 * rebuilds it when the text, the pixel height or the renderer has changed. worldBounds reads the
 * cached texture's proportions, and Draw uses that same rectangle to skip text outside the view.
 */
#include "engine/ui/WorldText.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/UiSystem.h"

namespace engine {

WorldText::WorldText() = default;

WorldText::~WorldText() { FreeTexture(); }

void WorldText::FreeTexture() const {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

void WorldText::SetText(std::string_view s) {
  if (s == text_) return;
  text_ = s;
  dirty_ = true;
}

void WorldText::SetSize(float worldUnits) {
  // The negated test also turns away NaN, which `worldUnits <= 0` would let through.
  if (worldUnits == size_ || !(worldUnits > 0)) return;
  size_ = worldUnits;
  dirty_ = true;
}

Rect WorldText::worldBounds() const {
  if (text_.empty()) return {};
  Vec3 p = transform().position();
  // Until it is first drawn the width is a guess: 0.6 of a line per character.
  float h = size_, w = textureSize_.y > 0 ? textureSize_.x / textureSize_.y * size_
                                          : 0.6f * size_ * static_cast<float>(text_.size());
  // The object sits at the centre: a 120 by 40 texture at size 2 gives a box 6 wide and 2 high
  // around it.
  return {p.x - w / 2, p.y - h / 2, w, h};
}

void WorldText::Draw(const DrawContext& ctx) const {
  if (text_.empty() || color.a <= 0) return;
  Rect world = worldBounds();
  if (!ctx.view.Overlaps(world)) return;
  SDL_Renderer* renderer = ctx.painter.sdl();
  int pixels = std::max(1, static_cast<int>(std::lround(size_ * ctx.scaleY)));
  if (renderer != textureRenderer_) {
    // Another renderer: the old texture went with the one that made it.
    texture_ = nullptr;
    textureRenderer_ = renderer;
    dirty_ = true;
  }
  if (dirty_ || pixels != texturePixels_) {
    // Cleared before the attempt, so a failed font or rendering is not tried and logged again
    // every frame, only after the next change.
    dirty_ = false;
    texturePixels_ = pixels;
    FreeTexture();
    FontCache& fonts = UiSystem::Of(scenes()).fonts();
    TTF_Font* font = fonts.Get(fonts.defaultFile(bold), pixels);
    if (!font) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text_.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
      Log::Warning("world text \"" + gameObject().name() + "\" cannot be drawn (" + TTF_GetError() + ")");
      return;
    }
    texture_ = SDL_CreateTextureFromSurface(renderer, s);
    textureSize_ = {static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  }
  if (!texture_) return;
  Vec2 centre = ctx.ToPixels(Vec2{transform().position().x, transform().position().y});
  SDL_SetTextureColorMod(texture_, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b));
  SDL_SetTextureAlphaMod(texture_, ColorByte(color.a));
  // Copied at the texture's own pixel size, so the glyphs are not resampled.
  SDL_FRect dst{centre.x - textureSize_.x / 2, centre.y - textureSize_.y / 2, textureSize_.x, textureSize_.y};
  SDL_RenderCopyF(renderer, texture_, nullptr, &dst);
}

}  // namespace engine
