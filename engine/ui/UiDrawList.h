#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

struct SDL_Surface;

namespace engine {

class Graphic;
class SceneManager;

/// One thing to draw, in window pixels (top-left origin, y down).
struct UiDrawCommand {
  enum class Kind : std::uint8_t { Image, Text };
  Kind kind = Kind::Image;
  Rect rect;                     ///< where it goes on the window
  Color color = Color::White();  ///< multiplies the picture (or glyphs), alpha included
  bool flipX = false, flipY = false;  ///< mirrored by a negative scale

  // Image: `source` is the part of the sprite's picture to stretch over `rect`, in
  // fractions of the picture, top-left origin. A sprite with no info (the default
  // Sprite) means a plain rectangle of `color`.
  Sprite sprite;
  Rect source{0, 0, 1, 1};

  // Text: white glyphs on transparent, owned by the Text and valid until the next
  // BuildUiDrawList; `surfaceVersion` changes whenever it is rendered again (unique
  // across texts), `textId` names the Text for the life of the process.
  SDL_Surface* surface = nullptr;
  std::uint64_t textId = 0;
  std::uint64_t surfaceVersion = 0;

  const Graphic* graphic = nullptr;  ///< who asked for it; valid during this frame
};

/// What the interface draws this frame, back to front.
struct UiDrawList {
  Vec2 viewport;
  std::vector<UiDrawCommand> commands;
};

/// Lays the interface out for a window of `viewport` pixels (hit testing follows it
/// from now on), renders texts that changed, and fills `out` (its storage is reused).
void BuildUiDrawList(SceneManager& scenes, Vec2 viewport, UiDrawList& out);

}  // namespace engine
