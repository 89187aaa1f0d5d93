#pragma once
#include <vector>

#include "game/state/Enums.h"

/// The advert requests of the menus (a start advert when the player comes back to the
/// menu, the house-advert dialogs). The advert networks and house adverts come with the
/// advertising work; until then a request is noted and nothing is shown.
class AdsManager {
 public:
  /// Asks for an advert at `location`.
  static void showAd(Enums::AdLocation location);
  /// Every request since the start of the process (or the last Clear), oldest first.
  static const std::vector<Enums::AdLocation>& requests();
  static void ClearRequests();
};
