#pragma once
#include <functional>

#include "engine/platform/Platform.h"

namespace engine {

/// The platform of a desktop window: addresses open in the user's browser through SDL
/// (no shell is involved), the screen is the window's drawable, and keeping the screen
/// on holds off the screen saver.
class DesktopPlatform : public Platform {
 public:
  /// Pixels of the window's drawable, asked each time the screen's size is wanted.
  using DrawableSize = std::function<Vec2()>;
  /// `window`: the drawable that is the screen; empty: the first display.
  explicit DesktopPlatform(DrawableSize window = {});

  bool OpenUrl(const std::string& url) override;
  Vec2 ScreenSize() const override;
  void SetKeepScreenOn(bool on) override;

 private:
  DrawableSize window_;
};

}  // namespace engine
