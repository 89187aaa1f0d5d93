#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

/// Sound through SDL_mixer: 44.1 kHz stereo, 16 channels for overlapping effects
/// (the oldest gives way when all are busy), one music channel streamed from Ogg
/// Vorbis (or WAV) files, which loop without a gap. A clip whose file cannot be decoded
/// is logged once by file name and stays silent; the rest plays on.
///
/// Effects are decoded when the clips load. Music files are opened then too, to check
/// them and measure any length the clip table lacks, and closed again: only the music
/// playing keeps a decoder open.
class SdlMixerAudio : public AudioSystem {
 public:
  struct Options {
    int frequency = 44100;
    int channels = 16;
    int bufferFrames = 1024;
  };

  /// Opens the audio device; nullptr (and one log line saying why) when it cannot.
  static std::unique_ptr<SdlMixerAudio> Open(const Options& options);
  static std::unique_ptr<SdlMixerAudio> Open() { return Open(Options{}); }
  /// The device when it opens, otherwise a SilentAudio: the game always has sound calls
  /// to make, heard or not.
  static std::unique_ptr<AudioSystem> OpenOrSilent(const Options& options);
  static std::unique_ptr<AudioSystem> OpenOrSilent() { return OpenOrSilent(Options{}); }

  ~SdlMixerAudio() override;

  void PlayMusic(const AudioClip* clip, bool loop) override;
  void StopMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  bool isMusicPlaying() const override;

  VoiceId PlayVoice(const AudioClip* clip, float volume, bool loop) override;
  void StopVoice(VoiceId voice) override;
  bool IsVoicePlaying(VoiceId voice) const override;
  void SetVoiceVolume(VoiceId voice, float volume) override;

  /// False when the clip's file could not be decoded for the way its kind plays it.
  bool IsPlayable(const AudioClip& clip) const;
  /// How many music clips hold an open decoder now.
  int decodedMusicCount() const;

 protected:
  void LoadClipData(AudioClip& clip) override;
  void ApplyVolumes() override;

 private:
  SdlMixerAudio() = default;
  struct ClipData {
    Mix_Chunk* chunk = nullptr;
    _Mix_Music* music = nullptr;
    bool chunkFailed = false;  // a failure is logged once, not on every play
    bool musicFailed = false;
  };
  static constexpr int kMaxChannels = 64;
  Mix_Chunk* ChunkOf(const AudioClip& clip);
  _Mix_Music* MusicOf(const AudioClip& clip);
  _Mix_Music* ResidentMusicOf(const AudioClip& clip);
  int ChannelOf(VoiceId voice) const;
  void ApplyChannelVolume(int channel);

  std::vector<ClipData> data_;
  int channels_ = 0;
  int frequency_ = 0;
  int deviceChannels_ = 2;
  int bytesPerSample_ = 2;
  std::array<VoiceId, kMaxChannels> channelVoice_{};
  std::array<float, kMaxChannels> channelVolume_{};
  bool musicHasData_ = false;  // false: the current music is silent (undecodable)
  int residentMusic_ = -1;     // slot of the one music clip with an open decoder
};

}  // namespace engine
