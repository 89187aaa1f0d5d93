/*
 * Simulates playback by arithmetic on time: each voice holds an end time on clock(), and the music
 * is a counter of elapsed seconds. Update moves both forward and then drops finished one-shots,
 * while the queries compare against the same limits themselves. Requests to play a clip or stop
 * the music also add an entry to record_, which grows until ClearRecord.
 */
#include "engine/audio/SilentAudio.h"

#include <algorithm>

namespace engine {

namespace {
// Real frame steps add up in floating point: 30 steps of 1/60 s may fall a hair short
// of 0.5 s. A clip is over once it is within this much of its end.
constexpr double kEndSlack = 1e-6;
}  // namespace

SilentAudio::SilentAudio() {
  record_.reserve(1024);
  voices_.reserve(64);
}

// The base goes first, because the voices are then judged by the clock it has advanced. A 0.5 s
// clip started at 2.0 ends at 2.5 and is dropped from about 2.499999 on; a loop stays until
// StopVoice.
void SilentAudio::Update(double realDeltaSeconds) {
  AudioSystem::Update(realDeltaSeconds);
  if (music_ && !musicStopped_ && !musicPaused_ && realDeltaSeconds > 0) musicElapsed_ += realDeltaSeconds;
  const double now = clock();
  std::erase_if(voices_, [now](const Voice& v) { return !v.loop && now >= v.endsAt - kEndSlack; });
}

void SilentAudio::Note(Entry::Kind kind, const AudioClip* clip, float volume, bool loop) {
  Entry& e = record_.emplace_back();
  e.kind = kind;
  if (clip) e.clip = clip->name;
  e.volume = volume;
  e.listener = listenerVolume();
  // Stop entries take the music branch too, so only effects go through the effect mix.
  e.heard = kind == Entry::Kind::Effect ? heardEffectVolume(volume) : heardMusicVolume();
  e.loop = loop;
  e.frame = frame();
}

void SilentAudio::PlayMusic(const AudioClip* clip, bool loop) {
  // A null clip is recorded as Stop, not as Music.
  if (!clip) {
    StopMusic();
    return;
  }
  music_ = clip;
  musicLoop_ = loop;
  musicPaused_ = false;
  musicStopped_ = false;
  musicElapsed_ = 0;
  ++musicGeneration_;
  Note(Entry::Kind::Music, clip, musicVolume(), loop);
}

void SilentAudio::StopMusic() {
  music_ = nullptr;
  musicLoop_ = false;
  musicPaused_ = false;
  musicStopped_ = true;
  musicElapsed_ = 0;
  ++musicGeneration_;
  Note(Entry::Kind::Stop, nullptr, musicVolume(), false);
}

void SilentAudio::PauseMusic() {
  if (music_ && !musicStopped_) musicPaused_ = true;
}

void SilentAudio::ResumeMusic() { musicPaused_ = false; }

bool SilentAudio::isMusicPlaying() const {
  if (!music_ || musicStopped_ || musicPaused_) return false;
  // The elapsed time is not wrapped for a loop, so only one-shot music is compared with its
  // length.
  return musicLoop_ || musicElapsed_ < static_cast<double>(music_->length) - kEndSlack;
}

VoiceId SilentAudio::PlayVoice(const AudioClip* clip, float volume, bool loop) {
  volume = ClampVolume(volume);
  // Noted after clamping and before the null check: a null clip still leaves an entry, with an
  // empty name, and gets voice 0.
  Note(Entry::Kind::Effect, clip, volume, loop);
  if (!clip) return 0;
  VoiceId id = ++lastVoice_;
  voices_.push_back({id, clock() + static_cast<double>(clip->length), loop});
  return id;
}

// The pointer leads into voices_ and holds only until that vector changes.
const SilentAudio::Voice* SilentAudio::FindVoice(VoiceId id) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

void SilentAudio::StopVoice(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool SilentAudio::IsVoicePlaying(VoiceId voice) const {
  const Voice* v = FindVoice(voice);
  // The time is tested as well as the presence: a zero-length clip stays listed until the next
  // Update but is already over.
  return v && (v->loop || clock() < v->endsAt - kEndSlack);
}

int SilentAudio::playingVoices() const {
  const double now = clock();
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [now](const Voice& v) { return v.loop || now < v.endsAt - kEndSlack; }));
}

// Nothing sounds, so nothing changes; the entry keeps the volume the voice was started with.
void SilentAudio::SetVoiceVolume(VoiceId /*voice*/, float /*volume*/) {}

std::vector<std::string> SilentAudio::EffectNames() const {
  std::vector<std::string> names;
  for (const Entry& e : record_)
    if (e.kind == Entry::Kind::Effect) names.push_back(e.clip);
  return names;
}

}  // namespace engine
