/*
 * Answers the platform's requests through SDL, with failures to open an address logged and
 * returned as false.
 */
#include "engine/platform/DesktopPlatform.h"

#include <SDL.h>

#include <utility>

#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace engine {

DesktopPlatform::DesktopPlatform(DrawableSize window) : window_(std::move(window)) {}

bool DesktopPlatform::OpenUrl(const std::string& url) {
  // Checked first, so a refused address never reaches SDL.
  if (!IsOpenableUrl(url)) {
    Log::Error("cannot open \"" + url + "\": not a web or store address");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("cannot open \"" + url + "\": " + SDL_GetError());
    return false;
  }
  return true;
}

Vec2 DesktopPlatform::ScreenSize() const {
  // The window's callback wins, then the first display's current mode, then a fixed default, so a
  // size is returned even when SDL fails.
  if (window_) return window_();
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0) return {static_cast<float>(mode.w), static_cast<float>(mode.h)};
  return kDefaultReferenceSize;
}

void DesktopPlatform::SetKeepScreenOn(bool on) {
  Platform::SetKeepScreenOn(on);
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace engine
