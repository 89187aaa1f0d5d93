#pragma once
#include "engine/render/Platform.h"

namespace engine {

class RenderBackend;

/// The platform of a desktop window: addresses open in the user's browser through SDL
/// (no shell is involved), the screen is the window's drawable, and keeping the screen
/// on holds off the screen saver.
class DesktopPlatform : public Platform {
 public:
  /// `window`: the backend whose drawable is the screen; null: the first display.
  explicit DesktopPlatform(const RenderBackend* window = nullptr);

  bool OpenUrl(const std::string& url) override;
  Vec2 ScreenSize() const override;
  void SetKeepScreenOn(bool on) override;

 private:
  const RenderBackend* window_;
};

}  // namespace engine
