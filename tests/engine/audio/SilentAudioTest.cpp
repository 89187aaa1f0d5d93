/*
 * Checks what SilentAudio records about play and stop requests and how long it counts a sound as
 * playing. The tests make requests, hand time to Update in steps of a sixtieth of a second through
 * Frames, then read the results back. record() tells what was asked for and under which volumes;
 * playingVoices() and isMusicPlaying() tell what is still sounding at that moment. Effects pile up
 * as separate voices, while music has one channel whose clip the next PlayMusic replaces.
 */
#include <gtest/gtest.h>

#include "engine/audio/SilentAudio.h"

using namespace engine;
using Kind = SilentAudio::Entry::Kind;

namespace {

// The clips are built from audio, so audio must stay declared above them: members are initialised
// in declaration order. The tests also rely on these references staying valid while later clips
// are added.
struct SilentAudioTest : ::testing::Test {
  SilentAudio audio;
  const AudioClip& jump = audio.AddClip("jump", 0.3f, ClipKind::Effect);
  const AudioClip& coin = audio.AddClip("coin", 0.2f, ClipKind::Effect);
  const AudioClip& level = audio.AddClip("levelMusic", 0.5f, ClipKind::Music);
  const AudioClip& water = audio.AddClip("waterMusic", 40.0f, ClipKind::Music);

  /// Real time passing at 60 frames a second.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) audio.Update(1.0 / 60.0);
  }
};

TEST_F(SilentAudioTest, RecordsEveryRequestInOrder) {
  Frames(1);
  audio.PlayMusic(&level, true);
  audio.PlayOneShot(&jump, 0.5f);
  Frames(1);
  for (int i = 0; i < 10; ++i) audio.PlayOneShot(&coin);
  audio.SetMusicVolume(0.25f);
  audio.PlayMusic(&water, false);
  audio.PlayOneShot(&jump, 3.0f);
  audio.StopMusic();

  struct Want {
    Kind kind;
    const char* clip;
    float volume;
    bool loop;
    std::int64_t frame;
  };
  std::vector<Want> want = {{Kind::Music, "levelMusic", 1, true, 1}, {Kind::Effect, "jump", 0.5f, false, 1}};
  for (int i = 0; i < 10; ++i) want.push_back({Kind::Effect, "coin", 1, false, 2});
  // The music volume was lowered to 0.25 before this request, so this entry carries it, while the
  // first music entry keeps the 1 that held when it was made.
  want.push_back({Kind::Music, "waterMusic", 0.25f, false, 2});
  want.push_back({Kind::Effect, "jump", 1, false, 2});  // volumes are held to 0..1
  // A stop has no clip, so its name is empty, but it still carries the current music volume.
  want.push_back({Kind::Stop, "", 0.25f, false, 2});

  const auto& r = audio.record();
  ASSERT_EQ(r.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r[i].kind, want[i].kind);
    EXPECT_EQ(r[i].clip, want[i].clip);
    EXPECT_FLOAT_EQ(r[i].volume, want[i].volume);
    EXPECT_EQ(r[i].loop, want[i].loop);
    EXPECT_EQ(r[i].frame, want[i].frame);
  }
  // Only effects are counted: jump, ten coins and jump again make 12. Music and stop entries are
  // left out.
  EXPECT_EQ(audio.EffectNames().size(), 12u);
  EXPECT_EQ(audio.EffectNames().front(), "jump");
  EXPECT_EQ(audio.currentMusic(), nullptr);
}

TEST_F(SilentAudioTest, OverlappingEffectsAllSound) {
  for (int i = 0; i < 10; ++i) audio.PlayOneShot(&coin);
  audio.PlayMusic(&water, true);
  EXPECT_EQ(audio.playingVoices(), 10) << "ten coins in one frame, none cut by another or by the music";
  // Eleven frames are 11/60 = 0.183 s, just short of the coin's 0.2 s; the twelfth reaches it and
  // ends the ten voices together.
  Frames(11);  // 0.183 s
  EXPECT_EQ(audio.playingVoices(), 10);
  Frames(1);  // 0.2 s
  EXPECT_EQ(audio.playingVoices(), 0);
}

TEST_F(SilentAudioTest, ListenerVolumeZeroStillRecordsButMarksMuted) {
  audio.SetListenerVolume(0);
  audio.PlayMusic(&level, true);
  audio.PlayOneShot(&jump);
  // Turning the listener back up must not change the two entries already made: they keep the
  // volume of the moment they were requested.
  audio.SetListenerVolume(1);
  audio.SetMusicVolume(0);  // the music channel muted on its own
  audio.PlayMusic(&water, true);
  audio.PlayOneShot(&jump);

  const auto& r = audio.record();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_TRUE(r[0].muted());
  EXPECT_EQ(r[0].listener, 0.0f);
  EXPECT_TRUE(r[1].muted()) << "listener volume 0 silences effects too";
  EXPECT_TRUE(r[2].muted());
  EXPECT_FALSE(r[3].muted()) << "the music channel's volume does not touch effects";
  EXPECT_TRUE(audio.isMusicPlaying()) << "muted music still runs its course";
}

TEST_F(SilentAudioTest, NonLoopingMusicEndsAfterItsLengthOfRealTime) {
  audio.PlayMusic(&level, false);  // 0.5 s
  // 29/60 = 0.483 s is still inside the 0.5 s clip; frame 30 reaches its end.
  Frames(29);
  EXPECT_TRUE(audio.isMusicPlaying());
  Frames(1);
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_EQ(audio.currentMusic(), &level) << "the channel keeps its clip after it ends";

  // Playing the same clip again starts it from the beginning.
  audio.PlayMusic(&level, false);
  EXPECT_TRUE(audio.isMusicPlaying());
  Frames(15);
  audio.PauseMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  Frames(120);  // paused time does not count
  audio.ResumeMusic();
  // The 15 frames before the pause and these 14 make 29, one short of the clip's 30. Had the 120
  // paused frames counted, the music would have ended long before.
  Frames(14);
  EXPECT_TRUE(audio.isMusicPlaying());
  Frames(1);
  EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(SilentAudioTest, LoopingMusicPlaysUntilStoppedOrReplaced) {
  audio.PlayMusic(&level, true);
  // Ten seconds, or twenty times the length of the clip.
  Frames(600);
  EXPECT_TRUE(audio.isMusicPlaying());
  std::uint64_t gen = audio.musicGeneration();
  audio.PlayMusic(&water, false);
  EXPECT_NE(audio.musicGeneration(), gen);
  EXPECT_EQ(audio.currentMusic(), &water);
  EXPECT_FALSE(audio.musicLoops());
  audio.StopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_EQ(audio.currentMusic(), nullptr);
  audio.PlayMusic(nullptr, true);  // a missing clip: the channel stays quiet
  EXPECT_EQ(audio.currentMusic(), nullptr);
}

}  // namespace
