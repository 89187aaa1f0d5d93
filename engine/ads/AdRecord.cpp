/*
 * Gives advert kinds and results their printable words, and implements the listener list that
 * rewarded-video services inherit: ids come from a rising counter, so Notify can ask by id whether
 * a copied entry is still registered.
 */
#include "engine/ads/AdRecord.h"

#include "engine/ads/RewardedVideoAd.h"

namespace engine {

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::House: return "house";
  }
  return "interstitial";
}

const char* AdResultName(AdResult result) {
  switch (result) {
    case AdResult::Closed: return "closed";
    case AdResult::Rewarded: return "rewarded";
    case AdResult::Failed: return "failed";
  }
  return "closed";
}

RewardedVideoAd::ListenerId RewardedVideoAd::AddListener(Listener listener) {
  ListenerId id = next_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

// An unknown or already removed id is silently ignored.
void RewardedVideoAd::RemoveListener(ListenerId id) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
    if (it->id == id) {
      listeners_.erase(it);
      return;
    }
}

bool RewardedVideoAd::Listening(ListenerId id) const {
  for (const Entry& e : listeners_)
    if (e.id == id) return true;
  return false;
}

}  // namespace engine
