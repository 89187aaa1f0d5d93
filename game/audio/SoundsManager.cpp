/*
 * Plays the menu click through a handle, doing nothing when the handle is empty.
 */
#include "game/audio/SoundsManager.h"

#include "engine/audio/AudioSource.h"

SoundsManager::SoundsManager() { Method("PlayButtonClick", &SoundsManager::PlayButtonClick); }

void SoundsManager::PlayButtonClick() {
  if (engine::AudioSource* s = ButtonClick.get()) s->Play();
}
