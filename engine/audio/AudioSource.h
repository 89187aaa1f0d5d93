#pragma once
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine {

/// Plays a clip for its object through the context's AudioSystem. A music clip plays
/// on the music channel (the source's volume becomes the channel's volume while the
/// source holds it); an effect clip plays on a channel of its own. With no AudioSystem
/// in the context every call is a quiet no-op. The AudioSystem must outlive the scenes:
/// a source stops its sound when its object is destroyed.
class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;
  bool loop = false;
  /// Plays `clip` when the object awakes (after a template or scene builder has set
  /// the fields).
  bool playOnAwake = true;

  float volume() const { return volume_; }
  /// 0..1; applies at once to what this source is playing.
  void SetVolume(float volume);

  /// Starts `clip` from the beginning, stopping what this source played before.
  void Play();
  void Stop();
  bool isPlaying() const;
  /// Plays `oneShot` over anything else, at this source's volume times `volumeScale`;
  /// Stop does not cut it.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);

  void Awake() override;
  void OnDestroy() override;

 private:
  AudioSystem* audio() const;
  bool HoldsMusic() const;

  float volume_ = 1;
  VoiceId voice_ = 0;
  bool playingMusic_ = false;
  std::uint64_t musicGeneration_ = 0;
};

}  // namespace engine
