/*
 * Tests AudioSource against SilentAudio, whose record and voice count show what would have been
 * heard. Tick runs a frame and then moves the audio clock by 1/60 s, so clip lengths turn into
 * exact tick counts. Source builds an object with its settings in place, and the tests then drive
 * it through play, volume, stop and destruction.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudio.h"
#include "tests/engine/core/CoreFixture.h"

using namespace engine;

namespace {

struct AudioSourceTest : enginetest::CoreFixture {
  SilentAudio audio;
  const AudioClip& jump = audio.AddClip("jump", 0.3f, ClipKind::Effect);
  const AudioClip& coin = audio.AddClip("coin", 0.2f, ClipKind::Effect);
  const AudioClip& main = audio.AddClip("MainMusic", 40.0f, ClipKind::Music);
  const AudioClip& star = audio.AddClip("StarMusic", 10.0f, ClipKind::Music);

  // The sources find the audio system through the context, so it is set before a test creates one.
  AudioSourceTest() { ctx.audio = &audio; }
  // The scenes outlive `audio` here; the app owns them the other way round.
  ~AudioSourceTest() override { ctx.audio = nullptr; }
  /// A frame of the game loop, which also advances the audio clock.
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Frame();
      audio.Update(1.0 / 60.0);
    }
  }
  AudioSource& Source(const AudioClip* clip, bool loop, bool playOnAwake = false) {
    // The scope stays open until the return, so clip, loop and playOnAwake are all assigned before
    // the build ends. Play on awake depends on this, because the clip is set after AddComponent.
    Scene::BuildScope build(scene());
    auto& s = scene().CreateObject("Sound").AddComponent<AudioSource>();
    s.clip = clip;
    s.loop = loop;
    s.playOnAwake = playOnAwake;
    return s;
  }
};

TEST_F(AudioSourceTest, EffectSourcePlaysOnAwakeForItsLengthAndStops) {
  AudioSource& once = Source(&jump, false, true);
  ASSERT_EQ(audio.EffectNames(), std::vector<std::string>{"jump"}) << "played when the build set the clip";
  EXPECT_TRUE(once.isPlaying());
  // 17 ticks are about 0.283 s, just short of the clip's 0.3 s; the next tick reaches it.
  Tick(17);
  EXPECT_TRUE(once.isPlaying());
  Tick(1);  // 0.3 s
  EXPECT_FALSE(once.isPlaying());

  AudioSource& looped = Source(&coin, true);
  EXPECT_FALSE(looped.isPlaying()) << "playOnAwake off";
  looped.Play();
  // One second is five times the clip's 0.2 s, so the source can still be playing only by looping.
  Tick(60);
  EXPECT_TRUE(looped.isPlaying());
  looped.Stop();
  EXPECT_FALSE(looped.isPlaying());

  looped.Play();
  // The jump voice has ended by now, so the one voice counted is the looping coin.
  ASSERT_EQ(audio.playingVoices(), 1);
  scenes.DestroyImmediate(&looped.gameObject());
  EXPECT_EQ(audio.playingVoices(), 0) << "a looping sound ends with its object";
  EXPECT_EQ(audio.currentMusic(), nullptr) << "effect clips never reach the music channel";
}

TEST_F(AudioSourceTest, MusicSourceDrivesTheMusicChannelWhileItHoldsIt) {
  AudioSource& channel = Source(&main, true);
  channel.SetVolume(0.8f);
  channel.Play();
  EXPECT_EQ(audio.currentMusic(), &main);
  EXPECT_TRUE(audio.musicLoops());
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.8f);
  EXPECT_TRUE(channel.isPlaying());
  channel.SetVolume(0);  // muting the music
  EXPECT_EQ(audio.musicVolume(), 0.0f);
  EXPECT_TRUE(channel.isPlaying());
  channel.SetVolume(0.8f);

  // Another source takes the one music channel.
  AudioSource& other = Source(&star, false);
  other.SetVolume(0.6f);
  other.Play();
  EXPECT_FALSE(channel.isPlaying());
  // The channel now belongs to the other source, so a volume change, a stop and the destruction of
  // the old one must all leave it alone.
  channel.SetVolume(0.1f);
  channel.Stop();
  scenes.DestroyImmediate(&channel.gameObject());
  EXPECT_EQ(audio.currentMusic(), &star) << "the earlier source can no longer stop or change it";
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.6f);
  EXPECT_TRUE(other.isPlaying());
  // 600 ticks at 1/60 s make up the clip's 10 s.
  Tick(600);
  EXPECT_FALSE(other.isPlaying()) << "a one-time music clip ends after its length";
}

TEST_F(AudioSourceTest, OneShotsOverlapAtTheSourceVolume) {
  AudioSource& s = Source(nullptr, false, true);
  EXPECT_TRUE(audio.record().empty()) << "nothing to play on awake without a clip";
  s.SetVolume(0.5f);
  s.PlayOneShot(&coin);
  s.PlayOneShot(&coin);
  s.PlayOneShot(&coin, 0.5f);
  const auto& r = audio.record();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_FLOAT_EQ(r[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(r[1].volume, 0.5f);
  // The shot's own volume multiplies the source's: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(r[2].volume, 0.25f);
  // No tick has passed, so all three shots still sound; a new one does not replace the last.
  EXPECT_EQ(audio.playingVoices(), 3);
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemEverythingIsQuiet) {
  // Cleared before the source is created, so that its play on awake also runs without an audio
  // system.
  ctx.audio = nullptr;
  AudioSource& s = Source(&main, true, true);
  s.Play();
  s.PlayOneShot(&coin);
  s.SetVolume(0.3f);
  EXPECT_FALSE(s.isPlaying());
  s.Stop();
  scenes.DestroyImmediate(&s.gameObject());
  // The audio object still exists, so its empty record proves that no call reached it.
  EXPECT_TRUE(audio.record().empty());
}

}  // namespace
