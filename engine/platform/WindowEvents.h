#pragma once

namespace engine {

/// What the window reported since the last frame.
/// toggleFullscreen: F11 or Alt+Enter was pressed; the window has already switched.
struct WindowEvents {
  bool quit = false;
  int pause = 0;  // +1 lost focus or minimised, -1 regained
  bool toggleFullscreen = false;
  /// Function keys pressed since the last frame: bit N for FN (F1 to F12). They are not
  /// the game's controls; the application may give them a meaning (F8: a bug report).
  unsigned functionKeys = 0;
};

}  // namespace engine
