#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

class SpriteAtlas;

/// How a picture is turned when drawn, as tile maps store it: the diagonal flip (x and
/// y swapped) first, then the horizontal flip, then the vertical one.
namespace orient {
inline constexpr std::uint8_t kFlipX = 1;
inline constexpr std::uint8_t kFlipY = 2;
inline constexpr std::uint8_t kDiagonal = 4;
}  // namespace orient

/// One copy or fill of a frame as the painter made it (texture null: a fill of
/// `color`). Benchmarks replay a frame's list with raw SDL calls.
struct DrawnCopy {
  SDL_Texture* texture = nullptr;
  SDL_Rect src{};
  bool wholeTexture = false;
  SDL_FRect dst{};
  double angle = 0;
  bool hasCenter = false;
  SDL_FPoint center{};
  int flip = 0;
  Color color;
};

/// Draws in pixels of the target (origin top-left, y down) with one SDL renderer and
/// the sprites of its atlas. The world renderers draw through it, and so can the
/// interface (see ScreenOverlay). Sprites that are not loaded draw nothing.
class Painter {
 public:
  Painter(SDL_Renderer* renderer, SpriteAtlas* atlas, Vec2 targetSize);

  SDL_Renderer* sdl() const { return renderer_; }
  SpriteAtlas* atlas() const { return atlas_; }
  Vec2 targetSize() const { return target_; }

  void Clear(Color c);
  void FillRect(const Rect& px, Color c);
  /// Limits drawing to `px` (nullptr: the whole target).
  void SetClip(const Rect* px);

  /// Draws `sprite` into `dst`, turned by `orientation`. `part`: a piece of the
  /// sprite, as fractions of it from its top-left corner (nullptr: all of it).
  void DrawSprite(const Sprite& sprite, const Rect& dst, Color c, std::uint8_t orientation = 0,
                  const Rect* part = nullptr);
  /// Draws `sprite` flipped by `flip` (kFlipX, kFlipY) into `dst`, then turned clockwise
  /// on screen by `angleDeg` about `pivot` (pixels from dst's top-left corner).
  void DrawSpriteRotated(const Sprite& sprite, const Rect& dst, Vec2 pivot, float angleDeg, std::uint8_t flip,
                         Color c);
  /// Untextured triangles (three vertices each), blended.
  void DrawTriangles(const SDL_Vertex* vertices, int count);
  /// Copies `src` of `t` (nullptr: all of it) to `dst`, turned clockwise by `angleDeg`
  /// about `center` (nullptr: dst's centre) after the SDL_RendererFlip `flip`.
  void DrawTexture(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double angleDeg = 0,
                   const SDL_FPoint* center = nullptr, int flip = 0);

  /// When set, every copy and fill is also appended here.
  std::vector<DrawnCopy>* record = nullptr;
  /// Draws nothing: only tells the atlas which sprites are drawn at which sizes (see
  /// SpriteAtlas::Measured).
  bool measureOnly = false;
  /// What is drawn now belongs to the kept scene (see SpriteAtlas::Drawn).
  bool keptScene = false;

  /// Software renderers flip with turned copies of the sprites (made once) instead of
  /// flipping at each draw; tests switch it off to compare the two.
  bool useTurnedCopies = true;

 private:
  void Modulate(SDL_Texture* t, Color c);
  void Copy(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst);
  /// The entry to draw `sprite` from at fullW x fullH pixels, or nullptr (measuring, or
  /// not loaded yet).
  const SpriteAtlas::Entry* Pick(const Sprite& sprite, int fullW, int fullH);
  SDL_Renderer* renderer_;
  SpriteAtlas* atlas_;
  Vec2 target_;
};

/// 0..255 from a 0..1 channel.
inline std::uint8_t ColorByte(float v) {
  return static_cast<std::uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f);
}

}  // namespace engine
