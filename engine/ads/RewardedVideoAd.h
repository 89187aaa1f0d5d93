#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ads/AdRecord.h"

namespace engine {

/// A network's rewarded-video service: one shared instance per network
/// (AdServices::RewardedVideo). Load a video for an ad unit, ask whether one is loaded,
/// show it; whoever cares listens to its events. A listener is added once and removed
/// by its owner before the owner goes (RemoveListener), so events never reach a
/// destroyed object and never arrive twice.
class RewardedVideoAd {
 public:
  struct Listener {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;
    /// The video was watched to its end: the reward's type and amount.
    std::function<void(const std::string& type, double amount)> rewarded;
    std::function<void()> closed;
  };
  using ListenerId = std::uint64_t;

  virtual ~RewardedVideoAd() = default;
  /// Loads a video for `unitId` with a default request.
  virtual void Load(const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  /// Shows the loaded video; does nothing when none is loaded.
  virtual void Show(const AdShowLabel& label) = 0;

  ListenerId AddListener(Listener listener);
  void RemoveListener(ListenerId id);
  std::size_t listenerCount() const { return listeners_.size(); }

 protected:
  /// Calls `event` of every listener that has it (listeners added or removed meanwhile
  /// are safe: the list is copied first).
  template <class F>
  void Notify(F&& event) {
    std::vector<Entry> copy = listeners_;
    for (const Entry& e : copy)
      if (Listening(e.id)) event(e.listener);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  bool Listening(ListenerId id) const;
  std::vector<Entry> listeners_;
  ListenerId next_ = 1;
};

}  // namespace engine
