/*
 * Registers itself with the GameManager at start and counts advert requests, ignoring their
 * location.
 */
#include "game/ads/AdsController.h"

#include "game/state/GameManager.h"

void AdsController::Start() { GameManager::Instance().adsController = this; }

void AdsController::loadAd(Enums::AdLocation) { ++requests_; }
