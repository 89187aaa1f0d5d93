/*
 * Collects advert requests in one process-wide list; the static functions read and empty it
 * through the same instance that showAd fills.
 */
#include "game/ads/AdsManager.h"

#include "game/ads/AdMobObjectController.h"
#include "game/ads/AdsController.h"

AdsManager& AdsManager::Instance() {
  static AdsManager one;
  return one;
}

void AdsManager::showAd(Enums::AdLocation location) { requests_.push_back(location); }
const std::vector<Enums::AdLocation>& AdsManager::requests() { return Instance().requests_; }
void AdsManager::ClearRequests() { Instance().requests_.clear(); }
