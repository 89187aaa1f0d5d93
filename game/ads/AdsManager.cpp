/*
 * Keeps advert requests in one process-wide list that showAd appends to and ClearRequests empties.
 */
#include "game/ads/AdsManager.h"

namespace {
std::vector<Enums::AdLocation>& Requests() {
  // Built on first use, so a call during static initialisation finds it ready.
  static std::vector<Enums::AdLocation> r;
  return r;
}
}  // namespace

void AdsManager::showAd(Enums::AdLocation location) { Requests().push_back(location); }
const std::vector<Enums::AdLocation>& AdsManager::requests() { return Requests(); }
void AdsManager::ClearRequests() { Requests().clear(); }
