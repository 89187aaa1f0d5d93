#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/WorldRenderer.h"

namespace engine {

/// A label drawn in the world by the cameras, centred on its object: floating scores
/// and the like. Its size is in world units (the height of a line), so it scales with
/// the view like the sprites around it. The glyphs are rendered white (colour and fades
/// need no new rendering) with the interface's fonts, only when a camera draws it and
/// only after the text or the drawn size changed: headless runs never open a font.
class WorldText : public WorldRenderer {
 public:
  WorldText();
  ~WorldText() override;

  const std::string& text() const { return text_; }
  void SetText(std::string_view s);
  /// Line height in world units.
  float size() const { return size_; }
  void SetSize(float worldUnits);
  bool bold = true;

  Rect worldBounds() const override;
  void Draw(const DrawContext& ctx) const override;

 private:
  void FreeTexture() const;
  std::string text_;
  float size_ = 1;
  // Drawing cache: the texture belongs to the renderer that made it.
  mutable SDL_Texture* texture_ = nullptr;
  mutable SDL_Renderer* textureRenderer_ = nullptr;
  mutable int texturePixels_ = 0;
  mutable Vec2 textureSize_;
  mutable bool dirty_ = true;
};

}  // namespace engine
