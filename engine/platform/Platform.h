#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

/// What the game asks of the device it runs on: opening a web or store address, the
/// screen's size, keeping the screen on, and the frame rate it wants. Reached through
/// Context::platform. The window backend follows keepScreenOn and targetFrameRate.
class Platform {
 public:
  enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

  virtual ~Platform() = default;

  /// Hands `url` to the system's browser or store; false when it cannot be opened.
  virtual bool OpenUrl(const std::string& url) = 0;
  /// Pixels of the game's screen (the window's drawable, or the display).
  virtual Vec2 ScreenSize() const = 0;

  /// Keeps the display from dimming or locking while the game runs.
  virtual void SetKeepScreenOn(bool on) { keepScreenOn_ = on; }
  bool keepScreenOn() const { return keepScreenOn_; }
  /// Frames a second the game wants; 0 or less: as many as the display shows.
  virtual void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }
  /// How the screen is held. A platform that cannot tell reports landscape-left for a
  /// screen wider than tall and portrait otherwise.
  virtual Orientation ScreenOrientation() const;
  /// Hides a phone's system bars, so the game has the whole screen (immersive mode). A
  /// desktop has none: there the wish is only noted (SetFullscreen is the window's mode).
  virtual void SetImmersive(bool on) { immersive_ = on; }
  bool immersive() const { return immersive_; }
  /// Asks the application to end after this frame (a desktop's Quit button). The main
  /// loop flushes the stored settings as it ends.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// Full screen or a window. The window backend follows the wish at its next frame and
  /// tells what the window is (F11 switches it too); elsewhere the wish is kept as it is.
  void SetFullscreen(bool on) { fullscreen_ = on; }
  bool fullscreen() const { return fullscreen_; }
  /// Waits for the display's refresh when presenting (where the renderer can).
  void SetVsync(bool on) { vsync_ = on; }
  bool vsync() const { return vsync_; }

 protected:
  bool quitRequested_ = false;
  bool immersive_ = false;
  bool fullscreen_ = false;
  bool vsync_ = true;
  bool keepScreenOn_ = true;
  int targetFrameRate_ = 60;
};

/// True for an address that may be handed to the system: a scheme ("https:",
/// "market:"), then no spaces, quotes or control characters, at most 2048 bytes.
bool IsOpenableUrl(std::string_view url);

}  // namespace engine
