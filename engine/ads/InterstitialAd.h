#pragma once
#include <functional>
#include <string>

#include "engine/ads/AdRecord.h"

namespace engine {

/// One full-screen interstitial of an ad network, made for an ad unit by
/// AdServices::CreateInterstitial and owned by the caller: load it, ask whether it is
/// loaded, show it. Its events are called on the main thread, between or inside frames,
/// never after the object is gone.
class InterstitialAd {
 public:
  struct Events {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
  };

  virtual ~InterstitialAd() = default;
  /// Starts loading with a default request; `loaded` or `failedToLoad` follows.
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  /// Shows the loaded advert over the game; does nothing when none is loaded. A shown
  /// advert is used up: load again for the next one.
  virtual void Show(const AdShowLabel& label) = 0;

  Events events;
};

}  // namespace engine
