// UiSystem's drawing side: paints the draw list with the backend's painter.
#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Painter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Returns the cached texture of a text command, uploading the surface only when the Text has no
// entry yet or its version has moved on. If SDL cannot make the texture the result is null, and
// the entry stays without one, so the next drawing tries again.
SDL_Texture* UiSystem::TextureFor(SDL_Renderer* renderer, const UiDrawCommand& c) {
  TextTexture* entry = nullptr;
  for (TextTexture& t : textTextures_)
    if (t.textId == c.textId) {
      entry = &t;
      break;
    }
  if (entry && entry->version != c.surfaceVersion) {
    SDL_DestroyTexture(entry->texture);
    entry->texture = nullptr;
  }
  // Appending may move the vector's storage, so entry must not be kept beyond this call.
  if (!entry) entry = &textTextures_.emplace_back();
  entry->drawn = drawCount_;
  if (!entry->texture) {
    entry->textId = c.textId;
    entry->version = c.surfaceVersion;
    entry->texture = SDL_CreateTextureFromSurface(renderer, c.surface);
    if (entry->texture) SDL_SetTextureBlendMode(entry->texture, SDL_BLENDMODE_BLEND);
  }
  return entry->texture;
}

void UiSystem::DrawOverlay(Painter& painter) {
  BuildUiDrawList(scenes_, painter.targetSize(), drawList_);
  if (painter.measureOnly) {
    // Only the pictures' sizes matter; texts keep their textures.
    for (const UiDrawCommand& c : drawList_.commands)
      if (c.kind == UiDrawCommand::Kind::Image && c.sprite.info()) {
        bool whole = c.source.x == 0 && c.source.y == 0 && c.source.w == 1 && c.source.h == 1;
        painter.DrawSprite(c.sprite, c.rect, c.color, 0, whole ? nullptr : &c.source);
      }
    return;
  }
  SDL_Renderer* renderer = painter.sdl();
  if (renderer != textRenderer_ || painter.atlas() != textAtlas_) {
    // Another renderer: the textures made for the old one went with it.
    textTextures_.clear();
    textRenderer_ = renderer;
    textAtlas_ = painter.atlas();
  }
  ++drawCount_;
  // The interface lies on the view; what reaches past it (a list scrolled half out) is
  // cut at its edges, so the bars beside a view of another shape stay clear.
  const Rect area = layoutArea();
  painter.SetClip(&area);
  for (const UiDrawCommand& c : drawList_.commands) {
    std::uint8_t turn = static_cast<std::uint8_t>((c.flipX ? orient::kFlipX : 0) | (c.flipY ? orient::kFlipY : 0));
    if (c.kind == UiDrawCommand::Kind::Image) {
      if (!c.sprite.info()) {
        painter.FillRect(c.rect, c.color);
        continue;
      }
      bool whole = c.source.x == 0 && c.source.y == 0 && c.source.w == 1 && c.source.h == 1;
      painter.keptScene = c.graphic && &c.graphic->gameObject().scene() == &scenes_.persistent();
      painter.DrawSprite(c.sprite, c.rect, c.color, turn, whole ? nullptr : &c.source);
      painter.keptScene = false;
      continue;
    }
    SDL_Texture* t = TextureFor(renderer, c);
    if (!t) continue;
    SDL_SetTextureColorMod(t, ColorByte(c.color.r), ColorByte(c.color.g), ColorByte(c.color.b));
    SDL_SetTextureAlphaMod(t, ColorByte(c.color.a));
    SDL_FRect dst{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
    int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    painter.DrawTexture(t, nullptr, dst, 0, nullptr, flip);
  }
  painter.SetClip(nullptr);
  // Texts not drawn this time (hidden, gone) give their textures back.
  std::erase_if(textTextures_, [&](const TextTexture& t) {
    if (t.drawn == drawCount_) return false;
    if (t.texture) SDL_DestroyTexture(t.texture);
    return true;
  });
}

}  // namespace engine
