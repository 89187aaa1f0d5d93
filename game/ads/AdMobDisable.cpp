/*
 * Deactivates its object on calls 2, 4, 6, as the count is tested before it rises.
 */
#include "game/ads/AdMobDisable.h"

#include "engine/core/GameObject.h"

AdMobDisable::AdMobDisable() { Method("disable", &AdMobDisable::disable); }

void AdMobDisable::disable() {
  if (hitCount++ % 2 == 1) gameObject().SetActive(false);
}
