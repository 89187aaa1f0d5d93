// The music channel with its star guard, muting, the level's own music and effects.
#include "tests/game/player/PlayerWorld.h"

using namespace playertest;

namespace {

class GameMusic : public PlayerWorld {
 protected:
  // Gives the clip's name only while it is sounding. A clip that is set but stopped gives "", the
  // same as no clip.
  std::string Music() {
    const engine::AudioClip* m = app.audio().currentMusic();
    return m && app.audio().isMusicPlaying() ? m->name : "";
  }
  // The waits below are built from the clip's real length, so they still fit if the sound file
  // changes.
  float StarSeconds() const { return music->StarMusic->length; }
};

TEST_F(GameMusic, EveryClipTheManagerUsesIsASoundOfTheBuild) {
  // Cleared before the build, so that messages logged while the manager looks up its clips are the
  // ones searched.
  engine::Log::ClearRecord();
  BuildFlat();
  EXPECT_FALSE(engine::Log::Contains("no clip named")) << "a field name that is no sound file";
  EXPECT_EQ(gm.MusicManager.get(), music);
  EXPECT_NE(music->__firespell, nullptr);
  EXPECT_NE(music->highscoreClip, nullptr);
  EXPECT_FLOAT_EQ(music->savedVolume, 0.8f) << "the channel's volume at start";
}

// While the star lasts, a request for other music is only stored: GetAudioClip() already names the
// new clip, but the channel goes on with the star's. The stored clip starts when the star ends.
TEST_F(GameMusic, MusicDuringTheStarWaitsForItsEnd) {
  BuildFlat();
  music->PlayMainMusic();
  app.Frame();
  EXPECT_EQ(Music(), "MainMusic");
  player->StartProtectedByStar(0);
  app.Frame();
  EXPECT_EQ(Music(), "StarMusic");
  EXPECT_TRUE(player->GetProtectedByStar());
  music->PlayWaterMusic();  // entering a water bonus area
  app.Frame();
  EXPECT_EQ(Music(), "StarMusic") << "the star music keeps playing";
  EXPECT_EQ(music->GetAudioClip(), music->WaterMusic);

  // Stops just short of the star's end. The 0.2 s that follow carry the test across it, so both
  // sides of the change are checked.
  Seconds(StarSeconds() - 0.1);
  EXPECT_EQ(Music(), "StarMusic");
  EXPECT_TRUE(player->GetProtected());
  Seconds(0.2);
  EXPECT_EQ(Music(), "WaterMusic") << "the music asked for during the star follows it";
  EXPECT_FALSE(player->GetProtected());
  EXPECT_FALSE(player->GetProtectedByStar());
  auto* sprite = player->spriteObject->GetComponent<engine::SpriteRenderer>();
  Frames(1);
  EXPECT_EQ(sprite->color, engine::Color::White());
}

// With a star of length L, the second starts at L/2. The first check is at L + 0.5 s, after the
// first star's end but before the second's at 1.5 L; the last is at 1.5 L + 0.5 s.
TEST_F(GameMusic, ASecondStarIsNotCutShortByTheFirstOnesEnd) {
  BuildFlat();
  music->PlayMainMusic();
  player->StartProtectedByStar(0);
  Seconds(StarSeconds() / 2);
  player->StartProtectedByStar(0);
  Seconds(StarSeconds() / 2 + 0.5);
  EXPECT_EQ(Music(), "StarMusic");
  EXPECT_TRUE(player->GetProtectedByStar()) << "past the first star's end";
  Seconds(StarSeconds() / 2);
  EXPECT_EQ(Music(), "MainMusic");
  EXPECT_FALSE(player->GetProtectedByStar());
}

TEST_F(GameMusic, DyingDuringTheStarKeepsTheMusicOffButEndsTheProtection) {
  Build({}, {5, 0});  // falls out of the level
  music->PlayMainMusic();
  player->StartProtectedByStar(0);
  ASSERT_TRUE(Until([&] { return player->GetDead(); }, 3));
  int musicRequests = 0;
  // Cleared after the death, so only music asked for from then on is counted.
  audio().ClearRecord();
  // A full star length from the death onwards is sure to include the moment when the star ends.
  Seconds(StarSeconds());
  for (const auto& e : audio().record()) musicRequests += e.kind == engine::SilentAudio::Entry::Kind::Music;
  EXPECT_EQ(musicRequests, 0) << "the saved music does not come back for a dead player";
  EXPECT_FALSE(player->GetProtectedByStar());
  EXPECT_FALSE(player->GetProtected());
}

// The player's object carries the protection's tweens and the movement's at once, so ending the
// protection must not cancel everything on that object.
TEST_F(GameMusic, EndingTheStarStopsOnlyItsOwnTweens) {
  BuildFlat();
  player->StartProtectedByStar(0);
  player->StartProtectedAnimation(0);
  engine::GameObject& go = player->gameObject();
  engine::TweenParams move;
  // Long enough to be still running at the last check.
  move.time = 5;
  move.ease = engine::Ease::Linear;
  app.scenes().tweens().MoveX(go, Pos().x + 5, move);  // a pipe or finish walk
  app.Frame();
  // One tween is the move; the two protection calls account for the other two.
  ASSERT_EQ(app.scenes().tweens().Count(go), 3);
  music->DisablePlayerProtected();
  Frames(1);
  EXPECT_EQ(app.scenes().tweens().Count(go), 1) << "the movement goes on";
  float x = Pos().x;
  Seconds(0.5);
  EXPECT_GT(Pos().x, x);
}

// If the second mute stored the current volume again, it would store 0 and the music would stay
// silent after unmuting.
TEST_F(GameMusic, MutingTwiceAndUnmutingOnceRestoresTheVolume) {
  BuildFlat();
  music->PlayMainMusic();
  music->MuteMusic(true);
  music->MuteMusic(true);
  EXPECT_EQ(app.audio().musicVolume(), 0);
  music->MuteMusic(false);
  EXPECT_FLOAT_EQ(app.audio().musicVolume(), 0.8f);
}

TEST_F(GameMusic, CastleLevelsPlayTheCastleMusicAndComeBackToIt) {
  // Set before the build, because the main clip is chosen from the level number while the scene is
  // set up.
  gm.CurrentLevel = 30;
  BuildFlat();
  EXPECT_EQ(music->mainClip, music->CastleMusic);
  music->PlayCastleMusic();
  music->PlayUndergroundMusic();
  app.Frame();
  EXPECT_EQ(Music(), "UndergroundMusic");
  // Returns to the level's own clip, here the castle music, and not to the one that played last.
  music->PlayMainClip();  // back from the bonus area
  app.Frame();
  EXPECT_EQ(Music(), "CastleMusic");
}

// Each sound gets a temporary object of its own, so sounds started in one frame neither cut each
// other off nor merge into one.
TEST_F(GameMusic, TenCoinsInOneFrameGiveTenOverlappingSounds) {
  BuildFlat();
  audio().ClearRecord();
  for (int i = 0; i < 10; ++i) music->PlayCoinSound();
  app.Frame();
  EXPECT_EQ(Played("coinClip"), 10);
  EXPECT_EQ(audio().playingVoices(), 10);
  EXPECT_EQ(Count("Temporary AudioSource"), 10);
  // The extra 0.05 s leaves room for the frame in which the objects are removed.
  Seconds(music->coinClip->length + 0.05);
  EXPECT_EQ(Count("Temporary AudioSource"), 0) << "each removed after its clip's length";
  EXPECT_EQ(audio().playingVoices(), 0);
}

}  // namespace
