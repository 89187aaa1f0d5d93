#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace engine {

/// The audio backend of headless runs and tests: plays nothing and writes down, in
/// order, what was asked of it. Clips sound for their length in seconds of the clock
/// that Update advances, so "is the music still playing" answers as it would aloud.
class SilentAudio : public AudioSystem {
 public:
  /// One request. Everything is recorded, also while the listener volume is 0: such
  /// an entry keeps `listener` 0, and muted() says it was not heard.
  struct Entry {
    enum class Kind { Music, Effect, Stop };  // Stop: the music channel was stopped
    Kind kind = Kind::Effect;
    std::string clip;       // empty for Stop and for a null or unknown clip
    float volume = 1;       // the effect's volume, or the music channel's volume
    float listener = 1;     // the listener volume at that moment
    float heard = 1;        // what it sounded at: the volume under the mix and the listener
    bool loop = false;
    std::int64_t frame = 0; // frame() when it was asked
    bool muted() const { return volume * listener <= 0; }
  };

  SilentAudio();

  void Update(double realDeltaSeconds) override;

  void PlayMusic(const AudioClip* clip, bool loop) override;
  void StopMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  bool isMusicPlaying() const override;
  /// Seconds of the current music that have played (pauses excluded).
  double musicElapsed() const { return musicElapsed_; }

  VoiceId PlayVoice(const AudioClip* clip, float volume, bool loop) override;
  void StopVoice(VoiceId voice) override;
  bool IsVoicePlaying(VoiceId voice) const override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  /// How many effects are sounding now (one-shots included).
  int playingVoices() const;

  const std::vector<Entry>& record() const { return record_; }
  void ClearRecord() { record_.clear(); }
  /// The effects played since the last ClearRecord, by clip name, in order.
  std::vector<std::string> EffectNames() const;

 private:
  struct Voice {
    VoiceId id;
    double endsAt;  // on clock()
    bool loop;
  };
  const Voice* FindVoice(VoiceId id) const;
  void Note(Entry::Kind kind, const AudioClip* clip, float volume, bool loop);

  std::vector<Entry> record_;
  std::vector<Voice> voices_;
  double musicElapsed_ = 0;
  bool musicStopped_ = true;
};

}  // namespace engine
