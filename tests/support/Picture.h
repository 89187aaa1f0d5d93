#pragma once
// A PNG the game wrote (a screenshot, a map picture), read back to look at its pixels.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

namespace testutil {

struct Picture {
  SDL_Surface* s = nullptr;  // null when the file cannot be read
  explicit Picture(const std::string& png) {
    if (SDL_Surface* loaded = IMG_Load(png.c_str())) {
      s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() { SDL_FreeSurface(s); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  SDL_Color At(int x, int y) const {
    std::uint32_t v = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), 255};
  }
  /// 0 (black) to 255 (white).
  int Light(int x, int y) const {
    const SDL_Color c = At(x, y);
    return static_cast<int>(0.299 * c.r + 0.587 * c.g + 0.114 * c.b);
  }
};

}  // namespace testutil
