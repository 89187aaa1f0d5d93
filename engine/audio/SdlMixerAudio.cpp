#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/QuietStderr.h"

#include "engine/core/Quote.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>
#include <cmath>
#include <cstdint>

#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {

/// SDL_mixer's functions, from the library loaded when sound is first opened: runs
/// that never open the sound device (headless ones) never load it or what it pulls in.
struct MixerApi {
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&::Mix_GroupAvailable) GroupAvailable = nullptr;
  decltype(&::Mix_GroupOldest) GroupOldest = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&::Mix_Init) Init = nullptr;
  decltype(&::Mix_LoadMUSType_RW) LoadMUSType_RW = nullptr;
  decltype(&::Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&::Mix_MusicDuration) MusicDuration = nullptr;
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_PauseMusic) PauseMusic = nullptr;
  decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
  decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&::Mix_Quit) Quit = nullptr;
  decltype(&::Mix_ResumeMusic) ResumeMusic = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
};

SharedLibrary& MixerLibrary() {
  static SharedLibrary lib("libSDL2_mixer-2.0.so.0");
  return lib;
}

/// Loads the table once; null (and the reason) when SDL_mixer is not there.
const MixerApi* LoadMixer(std::string& why) {
  static MixerApi api;
  static const bool ok = [] {
    SharedLibrary& lib = MixerLibrary();
    return lib.Open() &&
         lib.Bind(api.AllocateChannels, "Mix_AllocateChannels") &&
         lib.Bind(api.CloseAudio, "Mix_CloseAudio") &&
         lib.Bind(api.FreeChunk, "Mix_FreeChunk") &&
         lib.Bind(api.FreeMusic, "Mix_FreeMusic") &&
         lib.Bind(api.GroupAvailable, "Mix_GroupAvailable") &&
         lib.Bind(api.GroupOldest, "Mix_GroupOldest") &&
         lib.Bind(api.HaltChannel, "Mix_HaltChannel") &&
         lib.Bind(api.HaltMusic, "Mix_HaltMusic") &&
         lib.Bind(api.Init, "Mix_Init") &&
         lib.Bind(api.LoadMUSType_RW, "Mix_LoadMUSType_RW") &&
         lib.Bind(api.LoadWAV, "Mix_LoadWAV") &&
         lib.Bind(api.MusicDuration, "Mix_MusicDuration") &&
         lib.Bind(api.OpenAudio, "Mix_OpenAudio") &&
         lib.Bind(api.PauseMusic, "Mix_PauseMusic") &&
         lib.Bind(api.PlayChannel, "Mix_PlayChannel") &&
         lib.Bind(api.PlayMusic, "Mix_PlayMusic") &&
         lib.Bind(api.Playing, "Mix_Playing") &&
         lib.Bind(api.PlayingMusic, "Mix_PlayingMusic") &&
         lib.Bind(api.QuerySpec, "Mix_QuerySpec") &&
         lib.Bind(api.Quit, "Mix_Quit") &&
         lib.Bind(api.ResumeMusic, "Mix_ResumeMusic") &&
         lib.Bind(api.Volume, "Mix_Volume") &&
         lib.Bind(api.VolumeMusic, "Mix_VolumeMusic");
  }();
  if (!ok) why = MixerLibrary().error();
  return ok ? &api : nullptr;
}

/// The table; only called once Open() has loaded it.
const MixerApi& Mixer() {
  std::string unused;
  return *LoadMixer(unused);
}

int MixerVolume(float v) { return static_cast<int>(std::lround(AudioSystem::ClampVolume(v) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open(const Options& options) {
  std::string why;
  if (!LoadMixer(why)) {
    Log::Error("audio: " + why + "; the game runs without sound");
    return nullptr;
  }
  // The sound stack prints its own errors (several lines without a sound card): it runs
  // silenced, and the outcome is told in one line.
  int got = 0;
  std::string failure;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = std::string("no sound device (") + SDL_GetError() + ")";
    } else {
      // Ogg Vorbis only: the MIDI synthesizer and its sound font are never started.
      got = Mixer().Init(MIX_INIT_OGG);
      if (Mixer().OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, options.bufferFrames) != 0) {
        failure = std::string("the sound device cannot be opened (") + SDL_GetError() + ")";
        Mixer().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }
    }
  }
  if (!failure.empty()) {
    Log::Error("audio: " + failure + "; the game runs without sound");
    return nullptr;
  }
  if (!(got & MIX_INIT_OGG))
    Log::Warning("audio: Ogg Vorbis decoding is not available; Ogg clips play silently");

  std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
  Uint16 format = 0;
  Mixer().QuerySpec(&audio->frequency_, &format, &audio->deviceChannels_);
  audio->bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  audio->channels_ = Mixer().AllocateChannels(std::clamp(options.channels, 1, kMaxChannels));
  audio->channelVolume_.fill(1.0f);
  audio->ApplyVolumes();
  return audio;
}

std::unique_ptr<AudioSystem> SdlMixerAudio::OpenOrSilent(const Options& options) {
  if (auto audio = Open(options)) return audio;
  return std::make_unique<SilentAudio>();
}

SdlMixerAudio::~SdlMixerAudio() {
  Mixer().HaltChannel(-1);
  Mixer().HaltMusic();
  for (ClipData& d : data_) {
    if (d.chunk) Mixer().FreeChunk(d.chunk);
    if (d.music) Mixer().FreeMusic(d.music);
  }
  Mixer().CloseAudio();
  Mixer().Quit();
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
  // Open it now so that a broken file is named at start, then close it again: a
  // decoder holds memory, and only the music playing needs one.
  Mix_Music* music = MusicOf(clip);
  if (!music) return;
  if (clip.length <= 0) {
    double seconds = Mixer().MusicDuration(music);
    if (seconds > 0) clip.length = static_cast<float>(seconds);
  }
  if (residentMusic_ != clip.slot) {
    Mixer().FreeMusic(music);
    d.music = nullptr;
  }
}

Mix_Chunk* SdlMixerAudio::ChunkOf(const AudioClip& clip) {
  if (clip.slot < 0 || clip.slot >= static_cast<int>(data_.size())) return nullptr;
  ClipData& d = data_[static_cast<std::size_t>(clip.slot)];
  if (!d.chunk && !d.chunkFailed) {
    d.chunk = Mixer().LoadWAV(clip.file.string().c_str());
    d.chunkFailed = !d.chunk;
    if (!d.chunk)
      Log::Error("audio: sound file " + Quote(clip.file.string()) + " (clip " + Quote(clip.name) +
                 ") cannot be decoded as an effect: " + SDL_GetError() + "; it plays silently");
    // The mixer keeps the buffer it converted the sound to the device's format in, up
    // to four times the size of the result (a mono file becomes stereo by way of
    // floats); give the rest back. The buffer is SDL's, freed with the chunk by SDL.
    else if (d.chunk->allocated && d.chunk->abuf && d.chunk->alen > 0)
      if (void* tight = SDL_realloc(d.chunk->abuf, d.chunk->alen)) d.chunk->abuf = static_cast<Uint8*>(tight);
  }
  return d.chunk;
}

Mix_Music* SdlMixerAudio::MusicOf(const AudioClip& clip) {
  if (clip.slot < 0 || clip.slot >= static_cast<int>(data_.size())) return nullptr;
  ClipData& d = data_[static_cast<std::size_t>(clip.slot)];
  if (!d.music && !d.musicFailed) {
    // Decoded as what its name says, never by a guess from its contents: a MIDI file
    // named .ogg must not wake the mixer's synthesizer and its sound font.
    std::string ext = clip.file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const Mix_MusicType type = ext == ".ogg" ? MUS_OGG : ext == ".wav" ? MUS_WAV : MUS_NONE;
    SDL_RWops* rw = type == MUS_NONE ? nullptr : SDL_RWFromFile(clip.file.string().c_str(), "rb");
    if (type == MUS_NONE) SDL_SetError("not an Ogg Vorbis or WAV file");
    d.music = rw ? Mixer().LoadMUSType_RW(rw, type, 1) : nullptr;
    d.musicFailed = !d.music;
    if (!d.music)
      Log::Error("audio: music file " + Quote(clip.file.string()) + " (clip " + Quote(clip.name) +
                 ") cannot be decoded: " + SDL_GetError() + "; it plays silently");
  }
  return d.music;
}

/// Keeps the decoder of `clip` open and closes the one before. Callers halt the music
/// first: the one closed is never playing.
Mix_Music* SdlMixerAudio::ResidentMusicOf(const AudioClip& clip) {
  Mix_Music* music = MusicOf(clip);
  if (!music || residentMusic_ == clip.slot) return music;
  if (residentMusic_ >= 0) {
    ClipData& old = data_[static_cast<std::size_t>(residentMusic_)];
    if (old.music) Mixer().FreeMusic(old.music);
    old.music = nullptr;
  }
  residentMusic_ = clip.slot;
  return music;
}

bool SdlMixerAudio::IsPlayable(const AudioClip& clip) const {
  if (clip.slot < 0 || clip.slot >= static_cast<int>(data_.size())) return false;
  const ClipData& d = data_[static_cast<std::size_t>(clip.slot)];
  if (clip.kind == ClipKind::Effect) return d.chunk != nullptr;
  return !d.musicFailed;
}

int SdlMixerAudio::decodedMusicCount() const {
  return static_cast<int>(std::count_if(data_.begin(), data_.end(), [](const ClipData& d) { return d.music; }));
}

void SdlMixerAudio::PlayMusic(const AudioClip* clip, bool loop) {
  if (!clip) {
    StopMusic();
    return;
  }
  Mixer().HaltMusic();
  music_ = clip;
  musicLoop_ = loop;
  musicPaused_ = false;
  ++musicGeneration_;
  Mix_Music* music = ResidentMusicOf(*clip);
  musicHasData_ = music != nullptr;
  if (!music) return;
  ApplyVolumes();
  // SDL_mixer counts plays, not repeats: 1 plays once, -1 forever.
  if (Mixer().PlayMusic(music, loop ? -1 : 1) != 0) {
    Log::Error("audio: music " + Quote(clip->name) + " cannot start: " + SDL_GetError());
    musicHasData_ = false;
  }
}

void SdlMixerAudio::StopMusic() {
  Mixer().HaltMusic();
  music_ = nullptr;
  musicLoop_ = false;
  musicPaused_ = false;
  musicHasData_ = false;
  ++musicGeneration_;
}

void SdlMixerAudio::PauseMusic() {
  if (!music_) return;
  Mixer().PauseMusic();
  musicPaused_ = true;
}

void SdlMixerAudio::ResumeMusic() {
  if (!musicPaused_) return;
  Mixer().ResumeMusic();
  musicPaused_ = false;
}

bool SdlMixerAudio::isMusicPlaying() const {
  return music_ && musicHasData_ && !musicPaused_ && Mixer().PlayingMusic() != 0;
}

VoiceId SdlMixerAudio::PlayVoice(const AudioClip* clip, float volume, bool loop) {
  if (!clip) return 0;
  Mix_Chunk* chunk = ChunkOf(*clip);
  if (!chunk) return 0;
  int channel = Mixer().GroupAvailable(-1);
  if (channel < 0) {
    // Every channel is busy: the oldest sound gives way to the new one.
    channel = Mixer().GroupOldest(-1);
    if (channel < 0 || channel >= channels_) return 0;
    Mixer().HaltChannel(channel);
  }
  if (channel >= channels_) return 0;
  channelVolume_[static_cast<std::size_t>(channel)] = ClampVolume(volume);
  ApplyChannelVolume(channel);
  if (Mixer().PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Error("audio: sound " + Quote(clip->name) + " cannot start: " + SDL_GetError());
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
  Mixer().HaltChannel(ch);
  channelVoice_[static_cast<std::size_t>(ch)] = 0;
}

bool SdlMixerAudio::IsVoicePlaying(VoiceId voice) const {
  int ch = ChannelOf(voice);
  return ch >= 0 && Mixer().Playing(ch) != 0;
}

void SdlMixerAudio::SetVoiceVolume(VoiceId voice, float volume) {
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  channelVolume_[static_cast<std::size_t>(ch)] = ClampVolume(volume);
  ApplyChannelVolume(ch);
}

void SdlMixerAudio::ApplyChannelVolume(int channel) {
  Mixer().Volume(channel, MixerVolume(heardEffectVolume(channelVolume_[static_cast<std::size_t>(channel)])));
}

void SdlMixerAudio::ApplyVolumes() {
  Mixer().VolumeMusic(MixerVolume(heardMusicVolume()));
  for (int ch = 0; ch < channels_; ++ch) ApplyChannelVolume(ch);
}

}  // namespace engine
