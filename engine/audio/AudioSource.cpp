#include "engine/audio/AudioSource.h"

#include "engine/core/Context.h"

namespace engine {

AudioSystem* AudioSource::audio() const { return context().audio; }

bool AudioSource::HoldsMusic() const {
  const AudioSystem* a = audio();
  return playingMusic_ && a && a->musicGeneration() == musicGeneration_;
}

void AudioSource::SetVolume(float volume) {
  volume_ = AudioSystem::ClampVolume(volume);
  AudioSystem* a = audio();
  if (!a) return;
  if (HoldsMusic()) a->SetMusicVolume(volume_);
  if (voice_) a->SetVoiceVolume(voice_, volume_);
}

void AudioSource::Play() {
  AudioSystem* a = audio();
  if (!a) return;
  Stop();
  if (!clip) return;
  if (clip->kind == ClipKind::Music) {
    a->SetMusicVolume(volume_);
    a->PlayMusic(clip, loop);
    playingMusic_ = true;
    musicGeneration_ = a->musicGeneration();
  } else {
    voice_ = a->PlayVoice(clip, volume_, loop);
  }
}

void AudioSource::Stop() {
  AudioSystem* a = audio();
  if (!a) return;
  // Music that another source has taken over since is not ours to stop.
  if (HoldsMusic()) a->StopMusic();
  playingMusic_ = false;
  if (voice_) a->StopVoice(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  const AudioSystem* a = audio();
  if (!a) return false;
  if (HoldsMusic()) return a->isMusicPlaying();
  return voice_ && a->IsVoicePlaying(voice_);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (AudioSystem* a = audio()) a->PlayOneShot(oneShot, volume_ * AudioSystem::ClampVolume(volumeScale));
}

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDestroy() {
  // A looping effect must not outlive its object; the music channel is left alone
  // only when someone else has taken it.
  Stop();
}

}  // namespace engine
