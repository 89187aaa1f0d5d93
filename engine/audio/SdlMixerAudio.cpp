#include "engine/audio/SdlMixerAudio.h"

#include "engine/core/Quote.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"

namespace engine {

namespace {


std::uint32_t BigEndian(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

/// The MIDI synthesizer accepts any file that starts like MIDI and only finds out while
/// playing that it is not; check the chunk structure first so a broken file is named.
/// Returns what is wrong, or an empty string.
std::string MidiFault(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string b = ss.str();
  if (b.size() < 14 || b.compare(0, 4, "MThd") != 0 || BigEndian(b, 4, 4) < 6) return "no MIDI header";
  const std::uint32_t tracks = BigEndian(b, 10, 2);
  std::uint32_t found = 0;
  std::size_t at = 8 + BigEndian(b, 4, 4);
  while (at + 8 <= b.size()) {
    const std::size_t length = BigEndian(b, at + 4, 4);
    if (length > b.size() - at - 8) return "a chunk runs past the end of the file";
    if (b.compare(at, 4, "MTrk") == 0) ++found;
    at += 8 + length;
  }
  if (tracks == 0 || found < tracks)
    return "the header promises " + std::to_string(tracks) + " tracks, the file holds " + std::to_string(found);
  return {};
}

int MixerVolume(float v) { return static_cast<int>(std::lround(AudioSystem::ClampVolume(v) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open(const Options& options) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs without sound");
    return nullptr;
  }
  const int wanted = MIX_INIT_OGG | MIX_INIT_MID;
  const int got = Mix_Init(wanted);
  if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, options.bufferFrames) != 0) {
    Log::Error(std::string("audio: the sound device cannot be opened (") + Mix_GetError() +
               "); the game runs without sound");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (!(got & MIX_INIT_MID))
    Log::Warning("audio: MIDI decoding is not available; MIDI music plays silently");
  if (!(got & MIX_INIT_OGG))
    Log::Warning("audio: Ogg Vorbis decoding is not available; Ogg clips play silently");

  std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
  Uint16 format = 0;
  Mix_QuerySpec(&audio->frequency_, &format, &audio->deviceChannels_);
  audio->bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  audio->channels_ = Mix_AllocateChannels(std::clamp(options.channels, 1, kMaxChannels));
  audio->channelVolume_.fill(1.0f);

  // The environment names the sound font when it wants to; SDL_mixer reads it itself.
  const char* env = std::getenv("SDL_SOUNDFONTS");
  if ((!env || !*env) && !options.soundFont.empty()) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(options.soundFont, ec))
      Mix_SetSoundFonts(options.soundFont.c_str());
    else
      Log::Warning("audio: no General MIDI sound font at " + Quote(options.soundFont) +
                   " (Debian package fluid-soundfont-gm); MIDI music plays silently");
  }
  audio->ApplyVolumes();
  return audio;
}

std::unique_ptr<AudioSystem> SdlMixerAudio::OpenOrSilent(const Options& options) {
  if (auto audio = Open(options)) return audio;
  return std::make_unique<SilentAudio>();
}

SdlMixerAudio::~SdlMixerAudio() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (ClipData& d : data_) {
    if (d.chunk) Mix_FreeChunk(d.chunk);
    if (d.music) Mix_FreeMusic(d.music);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::LoadClipData(AudioClip& clip) {
  clip.slot = static_cast<int>(data_.size());
  ClipData& d = data_.emplace_back();
  // Decode now, not when the game first asks for the sound: no hitch mid-level.
  if (clip.kind == ClipKind::Effect) {
    Mix_Chunk* chunk = ChunkOf(clip);
    const int bytesPerSecond = frequency_ * deviceChannels_ * bytesPerSample_;
    if (chunk && clip.length <= 0 && bytesPerSecond > 0)
      clip.length = static_cast<float>(static_cast<double>(chunk->alen) / bytesPerSecond);
    return;
  }
  std::string ext = clip.file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  d.midi = ext == ".mid" || ext == ".midi";
  if (d.midi) {
    // The synthesizer takes any file that starts like MIDI and only finds out while
    // playing that it is not one.
    if (std::string fault = MidiFault(clip.file); !fault.empty()) {
      Log::Error("audio: music file " + Quote(clip.file.string()) + " (clip " + Quote(clip.name) +
                 ") is not a usable MIDI file: " + fault + "; it plays silently");
      d.musicFailed = true;
      return;
    }
    // The first MIDI clip loads the sound font, which later ones share.
    if (residentMidi_ < 0) MusicOf(clip);
    return;
  }
  Mix_Music* music = MusicOf(clip);
  if (music && clip.length <= 0) {
    double seconds = Mix_MusicDuration(music);
    if (seconds > 0) clip.length = static_cast<float>(seconds);
  }
}

Mix_Chunk* SdlMixerAudio::ChunkOf(const AudioClip& clip) {
  if (clip.slot < 0 || clip.slot >= static_cast<int>(data_.size())) return nullptr;
  ClipData& d = data_[static_cast<std::size_t>(clip.slot)];
  if (!d.chunk && !d.chunkFailed) {
    d.chunk = Mix_LoadWAV(clip.file.string().c_str());
    d.chunkFailed = !d.chunk;
    if (!d.chunk)
      Log::Error("audio: sound file " + Quote(clip.file.string()) + " (clip " + Quote(clip.name) +
                 ") cannot be decoded as an effect: " + Mix_GetError() + "; it plays silently");
  }
  return d.chunk;
}

Mix_Music* SdlMixerAudio::MusicOf(const AudioClip& clip) {
  if (clip.slot < 0 || clip.slot >= static_cast<int>(data_.size())) return nullptr;
  ClipData& d = data_[static_cast<std::size_t>(clip.slot)];
  if (!d.music && !d.musicFailed) {
    d.music = Mix_LoadMUS(clip.file.string().c_str());
    d.musicFailed = !d.music;
    if (!d.music) {
      Log::Error("audio: music file " + Quote(clip.file.string()) + " (clip " + Quote(clip.name) +
                 ") cannot be decoded: " + Mix_GetError() + "; it plays silently");
    } else if (d.midi) {
      // Freed after the new one is made, so the sound font they share stays loaded.
      // Callers halt the music first: the freed one is never playing.
      if (residentMidi_ >= 0 && residentMidi_ != clip.slot) {
        ClipData& old = data_[static_cast<std::size_t>(residentMidi_)];
        Mix_FreeMusic(old.music);
        old.music = nullptr;
      }
      residentMidi_ = clip.slot;
    }
  }
  return d.music;
}

bool SdlMixerAudio::IsPlayable(const AudioClip& clip) const {
  if (clip.slot < 0 || clip.slot >= static_cast<int>(data_.size())) return false;
  const ClipData& d = data_[static_cast<std::size_t>(clip.slot)];
  if (clip.kind == ClipKind::Effect) return d.chunk != nullptr;
  return d.music != nullptr || (d.midi && !d.musicFailed);
}

int SdlMixerAudio::decodedMusicCount() const {
  return static_cast<int>(std::count_if(data_.begin(), data_.end(), [](const ClipData& d) { return d.music; }));
}

void SdlMixerAudio::PlayMusic(const AudioClip* clip, bool loop) {
  if (!clip) {
    StopMusic();
    return;
  }
  Mix_HaltMusic();
  music_ = clip;
  musicLoop_ = loop;
  musicPaused_ = false;
  ++musicGeneration_;
  Mix_Music* music = MusicOf(*clip);
  musicHasData_ = music != nullptr;
  if (!music) return;
  ApplyVolumes();
  // SDL_mixer counts plays, not repeats: 1 plays once, -1 forever.
  if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
    Log::Error("audio: music " + Quote(clip->name) + " cannot start: " + Mix_GetError());
    musicHasData_ = false;
  }
}

void SdlMixerAudio::StopMusic() {
  Mix_HaltMusic();
  music_ = nullptr;
  musicLoop_ = false;
  musicPaused_ = false;
  musicHasData_ = false;
  ++musicGeneration_;
}

void SdlMixerAudio::PauseMusic() {
  if (!music_) return;
  Mix_PauseMusic();
  musicPaused_ = true;
}

void SdlMixerAudio::ResumeMusic() {
  if (!musicPaused_) return;
  Mix_ResumeMusic();
  musicPaused_ = false;
}

bool SdlMixerAudio::isMusicPlaying() const {
  return music_ && musicHasData_ && !musicPaused_ && Mix_PlayingMusic() != 0;
}

VoiceId SdlMixerAudio::PlayVoice(const AudioClip* clip, float volume, bool loop) {
  if (!clip) return 0;
  Mix_Chunk* chunk = ChunkOf(*clip);
  if (!chunk) return 0;
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) {
    // Every channel is busy: the oldest sound gives way to the new one.
    channel = Mix_GroupOldest(-1);
    if (channel < 0 || channel >= channels_) return 0;
    Mix_HaltChannel(channel);
  }
  if (channel >= channels_) return 0;
  channelVolume_[static_cast<std::size_t>(channel)] = ClampVolume(volume);
  ApplyChannelVolume(channel);
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Error("audio: sound " + Quote(clip->name) + " cannot start: " + Mix_GetError());
    return 0;
  }
  VoiceId id = ++lastVoice_;
  channelVoice_[static_cast<std::size_t>(channel)] = id;
  return id;
}

int SdlMixerAudio::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  for (int ch = 0; ch < channels_; ++ch)
    if (channelVoice_[static_cast<std::size_t>(ch)] == voice) return ch;
  return -1;
}

void SdlMixerAudio::StopVoice(VoiceId voice) {
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelVoice_[static_cast<std::size_t>(ch)] = 0;
}

bool SdlMixerAudio::IsVoicePlaying(VoiceId voice) const {
  int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlMixerAudio::SetVoiceVolume(VoiceId voice, float volume) {
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  channelVolume_[static_cast<std::size_t>(ch)] = ClampVolume(volume);
  ApplyChannelVolume(ch);
}

void SdlMixerAudio::ApplyChannelVolume(int channel) {
  Mix_Volume(channel, MixerVolume(channelVolume_[static_cast<std::size_t>(channel)] * listenerVolume()));
}

void SdlMixerAudio::ApplyVolumes() {
  Mix_VolumeMusic(MixerVolume(musicVolume() * listenerVolume()));
  for (int ch = 0; ch < channels_; ++ch) ApplyChannelVolume(ch);
}

}  // namespace engine
