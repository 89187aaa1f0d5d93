#include <SDL.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "AudioTestFiles.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "tools/music/OggVorbis.h"

using namespace engine;
using audiotest::TempDir;

namespace {

/// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

/// Waits (a bounded while) for the device to finish playing.
template <class F>
void WaitWhile(F still) {
  for (int i = 0; i < 1000 && still(); ++i) SDL_Delay(10);
}

/// The 16-bit samples of a raw recording of the device.
std::vector<std::int16_t> Recording(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string bytes = ss.str();
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                           (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return samples;
}

/// Largest absolute 16-bit sample in a raw recording of the device.
int Loudest(const std::filesystem::path& file) {
  int loudest = 0;
  for (std::int16_t s : Recording(file)) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  return loudest;
}

/// A stereo loop of `frames` at 44.1 kHz: two tones of whole cycles per loop, so the
/// music runs on across the loop point, and no shorter stretch repeats.
music::Pcm TwoToneLoop(std::size_t frames) {
  music::Pcm pcm;
  pcm.samples.resize(frames * 2);
  const double pi = 3.14159265358979323846;
  for (std::size_t f = 0; f < frames; ++f) {
    const double t = static_cast<double>(f) / static_cast<double>(frames);
    pcm.samples[2 * f] = static_cast<float>(0.3 * std::sin(2 * pi * 37 * t) + 0.2 * std::sin(2 * pi * 101 * t + 1));
    pcm.samples[2 * f + 1] = static_cast<float>(0.3 * std::cos(2 * pi * 37 * t));
  }
  return pcm;
}

struct SdlMixerAudioTest : ::testing::Test {
  // A device that opens anywhere and plays nowhere, unless a test picks another.
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  TempDir assets;
  SdlMixerAudioTest() {
    Log::SetEcho(false);
    Log::ClearRecord();
    assets.Write("clips.json", R"({"jump": 0.25, "levelMusic": 0.5})");
    assets.Write("sounds/jump.wav", audiotest::SquareWav(0.25));
    std::filesystem::create_directories(assets.Path() / "music");
    music::writeOggVorbis(TwoToneLoop(22050), 0.4f, assets / "music/levelMusic.ogg");
  }
  ~SdlMixerAudioTest() override { Log::SetEcho(true); }
};

// The disk driver writes what the device would play to a file, in real time.
TEST_F(SdlMixerAudioTest, EffectsAndMusicReachTheDevice) {
  ScopedEnv disk("SDL_AUDIODRIVER", "disk");
  {
    ScopedEnv out("SDL_DISKAUDIOFILE", (assets / "effect.raw"));
    auto audio = SdlMixerAudio::Open();
    ASSERT_NE(audio, nullptr);
    ASSERT_EQ(audio->LoadClips(assets.Path()), 2u);
    const AudioClip* jump = audio->Clip("jump");
    ASSERT_TRUE(audio->IsPlayable(*jump));
    VoiceId v = audio->PlayVoice(jump, 1, false);
    ASSERT_NE(v, 0u);
    WaitWhile([&] { return audio->IsVoicePlaying(v); });
    EXPECT_FALSE(audio->IsVoicePlaying(v));
  }
  EXPECT_GT(Loudest(assets / "effect.raw"), 1000) << "the square wave was mixed";

  {
    ScopedEnv out("SDL_DISKAUDIOFILE", (assets / "music.raw"));
    auto audio = SdlMixerAudio::Open();
    ASSERT_NE(audio, nullptr);
    audio->LoadClips(assets.Path());
    const AudioClip* music = audio->Clip("levelMusic");
    ASSERT_TRUE(audio->IsPlayable(*music)) << ::testing::PrintToString(Log::Record());
    audio->SetMusicVolume(1);
    audio->PlayMusic(music, false);
    EXPECT_TRUE(audio->isMusicPlaying());
    WaitWhile([&] { return audio->isMusicPlaying(); });
    EXPECT_FALSE(audio->isMusicPlaying()) << "a one-time clip ends";
    EXPECT_EQ(audio->currentMusic(), music);
  }
  EXPECT_GT(Loudest(assets / "music.raw"), 1000) << "the Ogg music was decoded";
}

// The device's output of looping music, sample by sample: the loop's frames again and
// again, with nothing lost or added where it starts over.
TEST_F(SdlMixerAudioTest, LoopingMusicStartsOverWithoutAGap) {
  constexpr std::size_t kLoop = 11025;  // a quarter of a second
  const music::Pcm loop = TwoToneLoop(kLoop);
  music::writeOggVorbis(loop, 0.4f, assets / "music/loop.ogg");
  const music::Pcm decoded = music::readOggVorbis(assets / "music/loop.ogg");
  ASSERT_EQ(decoded.frames(), kLoop);

  ScopedEnv disk("SDL_AUDIODRIVER", "disk");
  ScopedEnv fast("SDL_DISKAUDIODELAY", "1");  // a millisecond a buffer, not its real time
  const std::string raw = assets / "loop.raw";
  ScopedEnv out("SDL_DISKAUDIOFILE", raw);
  constexpr std::size_t kLoops = 4;
  {
    auto audio = SdlMixerAudio::Open();
    ASSERT_NE(audio, nullptr);
    audio->LoadClips(assets.Path());
    const AudioClip* clip = audio->Clip("loop");
    audio->PlayMusic(clip, true);
    const auto wanted = static_cast<std::uintmax_t>((kLoops + 2) * kLoop * 4);
    const std::uintmax_t before = std::filesystem::file_size(raw);
    WaitWhile([&] { return std::filesystem::file_size(raw) < before + wanted; });
    EXPECT_TRUE(audio->isMusicPlaying()) << "looping music plays on";
  }
  const std::vector<std::int16_t> rec = Recording(raw);
  // The music starts where the silence before it ends.
  const auto first = static_cast<std::size_t>(
      std::find_if(rec.begin(), rec.end(), [](std::int16_t s) { return s != 0; }) - rec.begin());
  std::size_t firstInLoop = 0;
  while (std::lround(decoded.samples[firstInLoop] * 32768.0f) == 0) ++firstInLoop;
  ASSERT_GE(first, firstInLoop);
  const std::size_t start = first - firstInLoop;
  ASSERT_EQ(start % 2, 0u) << "the music starts on a whole frame";
  ASSERT_GE(rec.size(), start + kLoops * kLoop * 2) << "the recording holds " << kLoops << " loops";
  // Within one step of 16 bits: the mixer only converts the decoder's samples.
  std::size_t i = 0;
  for (; i < kLoops * kLoop * 2; ++i) {
    const long want = std::clamp(std::lround(decoded.samples[i % (kLoop * 2)] * 32768.0f), -32768L, 32767L);
    if (std::labs(rec[start + i] - want) > 1) break;
  }
  EXPECT_EQ(i, kLoops * kLoop * 2) << "the device strays from the loop at frame " << i / 2 % kLoop << " of loop "
                                   << i / 2 / kLoop + 1;
}

TEST_F(SdlMixerAudioTest, BrokenFilesAreNamedAndPlaySilently) {
  assets.Write("sounds/broken.wav", "RIFF not really");
  assets.Write("music/badSong.ogg", "OggS garbage");
  assets.Write("music/cutSong.ogg", assets.Read("music/levelMusic.ogg").substr(0, 120));  // headers cut short
  // MIDI under an Ogg name: read as Ogg, so the mixer's synthesizer never starts.
  assets.Write("music/midiSong.ogg", std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xff\x2f\0", 26));
  assets.Write("sounds/unlisted.wav", audiotest::SquareWav(0.5));
  auto audio = SdlMixerAudio::Open();
  ASSERT_NE(audio, nullptr) << "the dummy driver always opens";
  audio->LoadClips(assets.Path());
  for (const char* file : {"sounds/broken.wav", "music/badSong.ogg", "music/cutSong.ogg", "music/midiSong.ogg"})
    EXPECT_TRUE(Log::Contains("file \"" + (assets / file) + "\" (clip")) << file;

  const AudioClip* broken = audio->Clip("broken");
  ASSERT_NE(broken, nullptr);
  EXPECT_FALSE(audio->IsPlayable(*broken));
  EXPECT_EQ(audio->PlayVoice(broken, 1, false), 0u);
  audio->PlayOneShot(broken);
  for (const char* song : {"badSong", "cutSong", "midiSong"}) {
    audio->PlayMusic(audio->Clip(song), true);
    EXPECT_EQ(audio->currentMusic(), audio->Clip(song));
    EXPECT_FALSE(audio->isMusicPlaying()) << song;
  }

  // A sound the table does not list gets its length from its data.
  const AudioClip* unlisted = audio->Clip("unlisted");
  ASSERT_NE(unlisted, nullptr);
  EXPECT_NEAR(unlisted->length, 0.5f, 0.01f);
}

// Every music file is opened at load (a broken one is named then), but only the music
// playing keeps its decoder.
TEST_F(SdlMixerAudioTest, SwitchingMusicKeepsOneDecoderOpen) {
  assets.Write("music/waterMusic.ogg", assets.Read("music/levelMusic.ogg"));
  assets.Write("music/starMusic.ogg", assets.Read("music/levelMusic.ogg"));
  auto audio = SdlMixerAudio::Open();
  ASSERT_NE(audio, nullptr);
  audio->LoadClips(assets.Path());
  EXPECT_EQ(audio->decodedMusicCount(), 0);
  const AudioClip* water = audio->Clip("waterMusic");
  EXPECT_TRUE(audio->IsPlayable(*water));
  EXPECT_NEAR(water->length, 0.5f, 1e-4f) << "a length the table lacks is measured from the file";
  for (const char* name : {"starMusic", "waterMusic", "levelMusic", "starMusic"}) {
    SCOPED_TRACE(name);
    const AudioClip* clip = audio->Clip(name);
    audio->PlayMusic(clip, true);
    EXPECT_EQ(audio->currentMusic(), clip);
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(audio->decodedMusicCount(), 1);
  }
}

TEST_F(SdlMixerAudioTest, NoDeviceFallsBackToSilence) {
  ScopedEnv missing("SDL_AUDIODRIVER", "no-such-driver");
  std::unique_ptr<AudioSystem> audio = SdlMixerAudio::OpenOrSilent();
  ASSERT_NE(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
  ASSERT_EQ(Log::Record().size(), 1u);
  EXPECT_NE(Log::Record()[0].find("no sound device"), std::string::npos) << Log::Record()[0];
  audio->LoadClips(assets.Path());
  audio->PlayMusic(audio->Clip("levelMusic"), false);
  EXPECT_TRUE(audio->isMusicPlaying()) << "the game's calls still work, unheard";
}

// Without a sound card the sound stack has plenty to say on stderr; none of it gets out,
// and the game's own log tells it in one line.
TEST_F(SdlMixerAudioTest, NoSoundCardIsToldInOneLine) {
  ScopedEnv alsa("SDL_AUDIODRIVER", "alsa");
  ScopedEnv card("AUDIODEV", "hw:97,0");  // no such card, on any machine
  const std::filesystem::path errFile = assets.Path() / "stderr.txt";
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int file = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  ::dup2(file, STDERR_FILENO);
  std::unique_ptr<AudioSystem> audio = SdlMixerAudio::OpenOrSilent();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  ::close(file);
  std::ifstream in(errFile);
  std::string line, all;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    all += line + "\n";
  }
  EXPECT_EQ(lines, 0) << all;
  if (dynamic_cast<SilentAudio*>(audio.get())) {  // not on a machine that has such a card
    ASSERT_EQ(Log::Record().size(), 1u);
    EXPECT_NE(Log::Record()[0].find("the game runs without sound"), std::string::npos) << Log::Record()[0];
  }
}

}  // namespace
