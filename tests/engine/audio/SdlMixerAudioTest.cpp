#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "AudioTestFiles.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"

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

/// Largest absolute 16-bit sample in a raw recording of the device.
int Loudest(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string bytes = ss.str();
  int loudest = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    std::int16_t s = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                               (static_cast<unsigned char>(bytes[i + 1]) << 8));
    loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  }
  return loudest;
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
    assets.Write("music/levelMusic.mid", audiotest::OneNoteMidi());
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
    if (!audio->IsPlayable(*music)) GTEST_SKIP() << "no MIDI synthesis here: " << ::testing::PrintToString(Log::Record());
    audio->SetMusicVolume(1);
    audio->PlayMusic(music, false);
    EXPECT_TRUE(audio->isMusicPlaying());
    WaitWhile([&] { return audio->isMusicPlaying(); });
    EXPECT_FALSE(audio->isMusicPlaying()) << "a one-time clip ends";
    EXPECT_EQ(audio->currentMusic(), music);
  }
  EXPECT_GT(Loudest(assets / "music.raw"), 1000) << "the MIDI note was synthesized";
}

TEST_F(SdlMixerAudioTest, BrokenFilesAreNamedAndPlaySilently) {
  assets.Write("sounds/broken.wav", "RIFF not really");
  assets.Write("music/badSong.ogg", "OggS garbage");
  std::string cut = audiotest::OneNoteMidi();
  assets.Write("music/cutSong.mid", cut.substr(0, cut.size() - 5));
  assets.Write("sounds/unlisted.wav", audiotest::SquareWav(0.5));
  auto audio = SdlMixerAudio::Open();
  ASSERT_NE(audio, nullptr) << "the dummy driver always opens";
  audio->LoadClips(assets.Path());
  for (const char* file : {"sounds/broken.wav", "music/badSong.ogg", "music/cutSong.mid"})
    EXPECT_TRUE(Log::Contains("file \"" + (assets / file) + "\" (clip")) << file;

  const AudioClip* broken = audio->Clip("broken");
  ASSERT_NE(broken, nullptr);
  EXPECT_FALSE(audio->IsPlayable(*broken));
  EXPECT_EQ(audio->PlayVoice(broken, 1, false), 0u);
  audio->PlayOneShot(broken);
  for (const char* song : {"badSong", "cutSong"}) {
    audio->PlayMusic(audio->Clip(song), true);
    EXPECT_EQ(audio->currentMusic(), audio->Clip(song));
    EXPECT_FALSE(audio->isMusicPlaying()) << song;
  }

  // A sound the table does not list gets its length from its data.
  const AudioClip* unlisted = audio->Clip("unlisted");
  ASSERT_NE(unlisted, nullptr);
  EXPECT_NEAR(unlisted->length, 0.5f, 0.01f);
}

TEST_F(SdlMixerAudioTest, SwitchingMidiMusicKeepsOneSynthesizer) {
  assets.Write("music/waterMusic.mid", audiotest::OneNoteMidi(8));
  assets.Write("music/starMusic.mid", audiotest::OneNoteMidi(8));
  auto audio = SdlMixerAudio::Open();
  ASSERT_NE(audio, nullptr);
  audio->LoadClips(assets.Path());
  if (audio->decodedMusicCount() == 0) GTEST_SKIP() << "no MIDI synthesis here";
  EXPECT_EQ(audio->decodedMusicCount(), 1) << "only the first MIDI clip is decoded ahead";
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

}  // namespace
