#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

struct SDL_Surface;

namespace engine {

class FontCache;

/// A label. Lines break at "\n" (and, with wrap, at word boundaries to fit the
/// rectangle's width); the block of lines is aligned in the rectangle, each line
/// aligned the same way horizontally. Sizes are in canvas units. With best fit the
/// largest size from bestFitMinSize to bestFitMaxSize at which every line fits the
/// rectangle is used (lines then break only at "\n"). With truncation the lines that
/// reach below the rectangle are not drawn (at least the first always is).
///
/// The glyphs are rendered (white, so that `color` and fades need no new rendering)
/// only when a drawer asks for them and only after something that changes their look
/// changed: headless runs never open a font.
class Text : public Graphic {
 public:
  enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
  };
  enum class Style { Normal, Bold };

  Text();
  ~Text() override;

  const std::string& text() const { return text_; }
  void SetText(std::string_view s);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  Style fontStyle() const { return style_; }
  void SetFontStyle(Style s);
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment a);
  bool wrap() const { return wrap_; }
  void SetWrap(bool on);
  bool bestFit() const { return bestFit_; }
  int bestFitMinSize() const { return bestMin_; }
  int bestFitMaxSize() const { return bestMax_; }
  void SetBestFit(bool on, int minSize = 10, int maxSize = 40);
  bool truncate() const { return truncate_; }
  void SetTruncate(bool on);
  /// A font file for this text only; empty: the interface's font for the style.
  const std::string& fontFile() const { return fontFile_; }
  void SetFontFile(std::string file);

  // The drawer's side.

  /// Renders the glyphs if needed, for `pixelsPerUnit` window pixels per canvas unit and
  /// a rectangle of `rectUnits`. Null when there is nothing to draw (empty text, no
  /// font: logged). The surface is owned by this Text and lives until the next render.
  SDL_Surface* PrepareSurface(FontCache& fonts, float pixelsPerUnit, Vec2 rectUnits);
  SDL_Surface* surface() const { return surface_; }
  /// Changes whenever the surface is rendered again; unique across all texts.
  std::uint64_t surfaceVersion() const { return surfaceVersion_; }
  /// Unique for the life of the process: a key for a drawer's texture cache.
  std::uint64_t textId() const { return id_; }
  /// The font size, in pixels, of the last rendering (0 before any).
  int renderedPixelSize() const { return renderedPixels_; }

 private:
  void Changed() { dirty_ = true; }
  void FreeSurface();
  int PickPixelSize(FontCache& fonts, const std::string& file, float pixelsPerUnit, Vec2 rectUnits);

  std::string text_;
  int fontSize_ = 14;
  Style style_ = Style::Normal;
  Alignment alignment_ = Alignment::UpperLeft;
  bool wrap_ = false;
  bool bestFit_ = false;
  bool truncate_ = false;
  int bestMin_ = 10;
  int bestMax_ = 40;
  std::string fontFile_;

  bool dirty_ = true;
  float renderedPpu_ = 0;
  Vec2 renderedRect_;
  int renderedPixels_ = 0;
  SDL_Surface* surface_ = nullptr;
  std::uint64_t surfaceVersion_ = 0;
  std::uint64_t id_;
  std::string line_;  // scratch for measuring one line
};

}  // namespace engine
