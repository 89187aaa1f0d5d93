#pragma once
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/platform/Platform.h"

namespace engine {

/// The platform of a run without a display: opens nothing, but records every address
/// it was asked to open, for tests and the headless runner's summary.
class HeadlessPlatform : public Platform {
 public:
  /// `screen`: the size ScreenSize reports (App passes its reference size).
  explicit HeadlessPlatform(Vec2 screen = kDefaultReferenceSize) : screen_(screen) {}

  /// Records a valid address and returns true; logs and refuses an invalid one.
  bool OpenUrl(const std::string& url) override;
  Vec2 ScreenSize() const override { return screen_; }
  const std::vector<std::string>& openedUrls() const { return opened_; }
  Orientation ScreenOrientation() const override { return hasOrientation_ ? orientation_ : Platform::ScreenOrientation(); }
  /// Tests: the screen as a device held this way would report it.
  void SetOrientation(Orientation o) {
    orientation_ = o;
    hasOrientation_ = true;
  }

 private:
  Vec2 screen_;
  std::vector<std::string> opened_;
  Orientation orientation_ = Orientation::LandscapeLeft;
  bool hasOrientation_ = false;
};

}  // namespace engine
