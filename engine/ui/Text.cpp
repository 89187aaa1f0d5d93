/*
 * Turns a label's string and style into a white SDL surface, on demand. The setters only store a
 * value and mark the text dirty, and they do nothing when the value is unchanged, so setting the
 * same string every frame costs no rendering. PrepareSurface does the work: it returns the kept
 * surface while its inputs still match, else it frees it, picks a pixel size, cuts lines that
 * don't fit and renders again. Version numbers come from one counter shared by all texts, which
 * lets a drawer spot a stale texture by comparing numbers.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include <SDL_ttf.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/FontCache.h"

namespace engine {

namespace {
std::uint64_t NextSurfaceVersion() {
  static std::uint64_t version = 0;
  return ++version;
}

std::uint64_t NextTextId() {
  static std::uint64_t id = 0;
  return ++id;
}

// Rounds to the nearest pixel and never goes below 1: 14 units at 1.5 pixels per unit give 21, and
// 10 units at 0.01 give 1.
int ToPixels(float units, float pixelsPerUnit) {
  return std::max(1, static_cast<int>(std::lround(units * pixelsPerUnit)));
}
}  // namespace

Text::Text() : id_(NextTextId()) {}

Text::~Text() { FreeSurface(); }

void Text::SetText(std::string_view s) {
  if (text_ == s) return;
  text_.assign(s);
  Changed();
}

void Text::SetFontSize(int size) {
  size = std::max(1, size);
  if (size == fontSize_) return;
  fontSize_ = size;
  Changed();
}

void Text::SetFontStyle(Style s) {
  if (s == style_) return;
  style_ = s;
  Changed();
}

void Text::SetAlignment(Alignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  Changed();
}

void Text::SetWrap(bool on) {
  if (on == wrap_) return;
  wrap_ = on;
  Changed();
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
  minSize = std::max(1, minSize);
  maxSize = std::max(minSize, maxSize);
  if (on == bestFit_ && minSize == bestMin_ && maxSize == bestMax_) return;
  bestFit_ = on;
  bestMin_ = minSize;
  bestMax_ = maxSize;
  Changed();
}

void Text::SetFontFile(std::string file) {
  if (file == fontFile_) return;
  fontFile_ = std::move(file);
  Changed();
}

void Text::FreeSurface() {
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

// With best fit, a binary search over whole unit sizes; it relies on text that fits at one size
// also fitting at every smaller one.
int Text::PickPixelSize(FontCache& fonts, const std::string& file, float pixelsPerUnit, Vec2 rectUnits) {
  if (!bestFit_) return ToPixels(static_cast<float>(fontSize_), pixelsPerUnit);
  const float maxW = rectUnits.x * pixelsPerUnit + 0.5f, maxH = rectUnits.y * pixelsPerUnit + 0.5f;
  auto fits = [&](int size) {
    TTF_Font* font = fonts.Get(file, ToPixels(static_cast<float>(size), pixelsPerUnit));
    if (!font) return true;  // logged by the cache; any size will do
    int lines = 0, widest = 0;
    std::size_t start = 0;
    // The `<=` counts the empty line after a final "\n": "a\n" measures as two lines.
    while (start <= text_.size()) {
      std::size_t end = text_.find('\n', start);
      if (end == std::string::npos) end = text_.size();
      line_.assign(text_, start, end - start);
      int w = 0, h = 0;
      if (!line_.empty() && TTF_SizeUTF8(font, line_.c_str(), &w, &h) == 0) widest = std::max(widest, w);
      ++lines;
      start = end + 1;
    }
    return static_cast<float>(widest) <= maxW && static_cast<float>(lines * TTF_FontLineSkip(font)) <= maxH;
  };
  // The largest size that fits; the smallest when none does.
  int lo = bestMin_, hi = bestMax_;
  if (!fits(lo)) return ToPixels(static_cast<float>(lo), pixelsPerUnit);
  while (lo < hi) {
    // Rounded up so that `lo = mid` always advances: with lo 10 and hi 11, mid is 11, where
    // rounding down would give 10 forever.
    int mid = lo + (hi - lo + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return ToPixels(static_cast<float>(lo), pixelsPerUnit);
}

void Text::SetTruncate(bool on) {
  if (truncate_ == on) return;
  truncate_ = on;
  Changed();
}

SDL_Surface* Text::PrepareSurface(FontCache& fonts, float pixelsPerUnit, Vec2 rectUnits) {
  bool rectMatters = bestFit_ || wrap_ || truncate_;
  // A null result is kept too, so a failed rendering is not tried or logged again until an input
  // changes.
  if (!dirty_ && pixelsPerUnit == renderedPpu_ && (!rectMatters || rectUnits == renderedRect_)) return surface_;
  dirty_ = false;
  renderedPpu_ = pixelsPerUnit;
  renderedRect_ = rectUnits;
  if (surface_) surfaceVersion_ = NextSurfaceVersion();  // the old surface is no more
  FreeSurface();
  // The negated comparison also turns away NaN.
  if (text_.empty() || !(pixelsPerUnit > 0)) return nullptr;

  const std::string& file = fontFile_.empty() ? fonts.defaultFile(style_ == Style::Bold) : fontFile_;
  int pixels = PickPixelSize(fonts, file, pixelsPerUnit, rectUnits);
  // Asked for again after the search, because measuring resizes the same cached font and may have
  // left it at another size.
  TTF_Font* font = fonts.Get(file, pixels);
  if (!font) return nullptr;
  // Relies on the enum listing left, center, right in each row: MiddleRight is 5, and 5 % 3 is 2,
  // right.
  int column = static_cast<int>(alignment_) % 3;
  TTF_SetFontWrappedAlign(font, column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                              : TTF_WRAPPED_ALIGN_RIGHT);
  // 0 means breaking only at "\n", so a very narrow rectangle must give at least 1.
  int wrapPixels = wrap_ && !bestFit_ ? std::max(1, static_cast<int>(rectUnits.x * pixelsPerUnit)) : 0;
  std::string shown;
  const std::string* lines = &text_;
  if (truncate_) {
    // The lines whose foot lies inside the rectangle (lines of "\n"; wrapped ones count
    // as one).
    const int skip = std::max(1, TTF_FontLineSkip(font));
    const int fit = std::max(1, static_cast<int>((rectUnits.y * pixelsPerUnit + 0.5f) / static_cast<float>(skip)));
    std::size_t end = 0;
    // Steps to the "\n" that ends the last fitting line: for "a\nb\nc" with fit 2, end goes 1,
    // then 3, leaving "a\nb". Reaching npos means the whole text fits.
    for (int n = 0; n < fit && end != std::string::npos; ++n) end = text_.find('\n', n == 0 ? 0 : end + 1);
    if (end != std::string::npos) {
      shown = text_.substr(0, end);
      lines = &shown;
    }
  }
  if (lines->empty()) return nullptr;  // the first line is empty, the rest cut off
  surface_ = TTF_RenderUTF8_Blended_Wrapped(font, lines->c_str(), SDL_Color{255, 255, 255, 255},
                                            static_cast<Uint32>(wrapPixels));
  renderedPixels_ = pixels;
  surfaceVersion_ = NextSurfaceVersion();
  if (!surface_)
    Log::Warning("interface: the text of \"" + gameObject().name() + "\" cannot be drawn (" + TTF_GetError() + ")");
  return surface_;
}

}  // namespace engine
