#include "game/audio/SoundsManager.h"

#include "engine/audio/AudioSource.h"

SoundsManager::SoundsManager() { Method("PlayButtonClick", &SoundsManager::PlayButtonClick); }

// A one-shot at the source's volume, so a click that changes the scene (a level, the
// menu, a restart) is still heard whole.
void SoundsManager::PlayButtonClick() {
  engine::AudioSource* s = ButtonClick.get();
  if (s && s->clip) s->PlayOneShot(s->clip);
}
