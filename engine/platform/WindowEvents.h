#pragma once

namespace engine {

/// What the window reported since the last frame.
/// toggleFullscreen: F11 or Alt+Enter was pressed; the window has already switched.
struct WindowEvents {
  bool quit = false;
  int pause = 0;  // +1 lost focus or minimised, -1 regained
  bool toggleFullscreen = false;
};

}  // namespace engine
