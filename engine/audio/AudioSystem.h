#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

/// A playing effect that can be stopped or asked about later; 0 means "none".
using VoiceId = std::uint64_t;

/// The game's sound: a table of clips by name, one music channel, any number of
/// overlapping effects, and the listener volume that scales (or silences) all of it.
/// Backends: SilentAudio (plays nothing, records) and SdlMixerAudio (the device).
/// Every call is safe with a null clip or a clip that failed to load: it stays silent.
class AudioSystem {
 public:
  AudioSystem() = default;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  virtual ~AudioSystem() = default;

  // --- Clips ---------------------------------------------------------------------

  /// Reads `<assetsDir>/clips.json` ({"name": seconds, ...}) and finds each clip's file:
  /// sounds/<name>.wav|.ogg (an effect) or music/<name>.ogg|.wav (music).
  /// Files in those folders that the table lacks are added too. Missing or broken
  /// files are logged by name and leave their clip silent. Returns the number of clips.
  std::size_t LoadClips(const std::filesystem::path& assetsDir);
  /// Adds one clip (code-made tables, tests). A name that is known already keeps its
  /// first clip, which is returned.
  const AudioClip& AddClip(std::string name, float lengthSeconds, ClipKind kind,
                           std::filesystem::path file = {});
  /// The clip of that name; nullptr, and one log line per unknown name, otherwise.
  const AudioClip* Clip(std::string_view name) const;
  /// As Clip, without the log line.
  const AudioClip* FindClip(std::string_view name) const;
  const std::deque<AudioClip>& clips() const { return clips_; }

  // --- Clock ---------------------------------------------------------------------

  /// Advances the backend's clock by real (not game) seconds; the main loop calls it
  /// once a frame. Pausing the game (time scale 0) does not stop the music.
  virtual void Update(double realDeltaSeconds);
  /// Real seconds counted by Update.
  double clock() const { return clock_; }
  /// Number of Update calls so far.
  std::int64_t frame() const { return frame_; }

  // --- Music channel -------------------------------------------------------------

  /// Switches the channel to `clip` and plays it from the start (also when it is the
  /// clip already playing). A null clip stops the music.
  virtual void PlayMusic(const AudioClip* clip, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  /// True while the channel's clip sounds: not paused, not stopped, and (unless it
  /// loops) not yet played to its end.
  virtual bool isMusicPlaying() const = 0;
  bool isMusicPaused() const { return musicPaused_; }
  /// The clip the channel holds: the last one given to PlayMusic, kept when a
  /// non-looping clip has ended; nullptr before any music and after StopMusic.
  const AudioClip* currentMusic() const { return music_; }
  bool musicLoops() const { return musicLoop_; }
  /// The channel's own volume, 0..1, kept across clips.
  float musicVolume() const { return musicVolume_; }
  void SetMusicVolume(float volume);
  /// Changes with every PlayMusic and StopMusic: lets a caller tell whether the music
  /// it started is still the channel's.
  std::uint64_t musicGeneration() const { return musicGeneration_; }

  // --- Effects -------------------------------------------------------------------

  /// Plays `clip` once on its own, over whatever else sounds. `volume` 0..1.
  void PlayOneShot(const AudioClip* clip, float volume = 1) { PlayVoice(clip, volume, false); }
  /// Plays an effect that can be stopped; 0 when nothing could start.
  virtual VoiceId PlayVoice(const AudioClip* clip, float volume, bool loop) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  virtual bool IsVoicePlaying(VoiceId voice) const = 0;
  virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;

  // --- Listener ------------------------------------------------------------------

  /// The listener's volume, 0..1, multiplies music and effects; 0 silences both.
  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);

  /// The player's mix, 0..1 each, under the listener volume: music sounds at
  /// musicVolume x musicLevel x listenerVolume, an effect at its own volume x
  /// effectsLevel x listenerVolume. The listener volume still silences everything.
  float musicLevel() const { return musicLevel_; }
  float effectsLevel() const { return effectsLevel_; }
  void SetMixLevels(float music, float effects);
  /// What the music channel sounds at now, everything multiplied.
  float heardMusicVolume() const { return musicVolume_ * musicLevel_ * listenerVolume_; }
  /// What an effect of `volume` sounds at now.
  float heardEffectVolume(float volume) const { return ClampVolume(volume) * effectsLevel_ * listenerVolume_; }

  /// Clamps a volume to 0..1 (NaN counts as 0).
  static float ClampVolume(float v) { return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f; }

 protected:
  /// Lets the backend decode a newly added clip (and measure it when its length is 0).
  virtual void LoadClipData(AudioClip& /*clip*/) {}
  /// Called after the music or listener volume changed.
  virtual void ApplyVolumes() {}

  // Music channel state, kept by the backends.
  const AudioClip* music_ = nullptr;
  bool musicLoop_ = false;
  bool musicPaused_ = false;
  std::uint64_t musicGeneration_ = 0;
  VoiceId lastVoice_ = 0;

 private:
  void AddFolderClips(const std::filesystem::path& dir, ClipKind kind);

  std::deque<AudioClip> clips_;  // deque: clip addresses stay valid as clips are added
  std::map<std::string, std::size_t, std::less<>> byName_;
  mutable std::set<std::string, std::less<>> reportedUnknown_;
  double clock_ = 0;
  std::int64_t frame_ = 0;
  float musicVolume_ = 1;
  float listenerVolume_ = 1;
  float musicLevel_ = 1;
  float effectsLevel_ = 1;
};

}  // namespace engine
