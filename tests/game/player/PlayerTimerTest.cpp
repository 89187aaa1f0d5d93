// The level countdown and the death sequence.
#include "tests/game/player/PlayerWorld.h"

using engine::Key;
using namespace playertest;

namespace {

// Steps the level one frame at a time and checks the state just before and just after each
// expected moment. At 60 frames a second a countdown tick of 0.5 s is 30 frames, so the tests can
// name exact frames.
class PlayerTimer : public PlayerWorld {};

TEST_F(PlayerTimer, HurryUpOnceOnFiftyToFortyNineAndDeathOnTheTickAfterZero) {
  // 52 puts the step from 50 to 49 on the third tick: 51, 50, 49. The fixture's destructor puts
  // the old value back.
  StaticStrings::TimeForLevel = 52;
  BuildFlat();
  player->startTimer();
  int hurryFrame = -1, zeroFrame = -1, deathFrame = -1;
  // The limit of 1800 frames leaves room for the whole run: 52 ticks of 30 frames take 1560, and
  // the death comes one tick later, at 1590.
  for (int f = 0; f < 60 * 30 && deathFrame < 0; ++f) {
    int before = player->GetTime();
    app.Frame();
    if (menus->HurryUpGUI->activeSelf() && hurryFrame < 0) {
      hurryFrame = f;
      EXPECT_EQ(before, 50);
      EXPECT_EQ(player->GetTime(), 49);
    }
    if (player->GetTime() == 0 && zeroFrame < 0) zeroFrame = f;
    if (player->GetDead()) deathFrame = f;
  }
  EXPECT_EQ(hurryFrame, 3 * 30 - 1) << "the third tick, 1.5 s in";
  EXPECT_EQ(Played("runningTimeClip"), 1);
  EXPECT_NEAR(menus->timeFill(), 0, 1e-6);
  ASSERT_GE(zeroFrame, 0);
  EXPECT_EQ(deathFrame, zeroFrame + 30) << "one tick after the time reached 0";
  EXPECT_EQ(player->GetLifesCount(), 0);

  // Time-out: the death jump, then the time-out panel, which stops the game.
  Seconds(0.8 + 2 - 0.05);
  // 165 frames after the death, 3 short of the 2.8 s mark; the next 6 frames cross it.
  EXPECT_EQ(menus->CurrentPanel(), "none");
  Seconds(0.1);
  EXPECT_EQ(menus->CurrentPanel(), "timeout");
  EXPECT_EQ(app.context().time.timeScale, 0);
}

TEST_F(PlayerTimer, StartingTheTimerTwiceKeepsOneTickEveryHalfSecond) {
  BuildFlat();
  player->startTimer();
  Seconds(1.2);
  player->startTimer();
  Seconds(5);
  // Two ticks fall in the first 1.2 s and ten in the next 5 s. A second countdown running beside
  // the first would take off about twice as many in those 5 s.
  EXPECT_EQ(player->GetTime(), StaticStrings::TimeForLevel - 2 - 10);
  player->StopTimer();
  Seconds(2);
  EXPECT_EQ(player->GetTime(), StaticStrings::TimeForLevel - 12);
}

TEST_F(PlayerTimer, AFallOutOfTheLevelShowsTheGameOverPanelAfterOneAndAHalfSeconds) {
  app.settings().SetString(StaticStrings::PrefsPlayerState, "2;1");
  Build({}, {5, 0});
  music->PlayMainMusic();
  ASSERT_TRUE(Until([&] { return player->GetDead(); }, 5));
  EXPECT_LE(Pos().y, -14);
  float y = Pos().y;
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(Shown(), "sprites/player/normal/die_0");
  EXPECT_EQ(player->gameObject().FindChild("dieEffect")->transform().localScale(), engine::Vec3(1, 1, 1));
  EXPECT_EQ(app.settings().GetString(StaticStrings::PrefsPlayerState), "") << "the size is not carried on";
  EXPECT_EQ(Played("gameOverClip"), 1);
  EXPECT_EQ(app.audio().musicVolume(), 0) << "the music is muted";
  auto* follow = app.scenes().FindWithTag("MainCamera")->GetComponent<CameraFollowPlayer>();
  EXPECT_FALSE(follow->followedObject) << "the camera stops following";

  Seconds(1.45);
  EXPECT_EQ(menus->CurrentPanel(), "none");
  // 87 frames have passed since the death; these 6 cross the 90 that make 1.5 s.
  Seconds(0.1);
  EXPECT_EQ(menus->CurrentPanel(), "gameover");
  EXPECT_EQ(app.context().time.timeScale, 1) << "the game-over panel lets time run";
  EXPECT_EQ(Pos().y, y) << "no death jump";
}

TEST_F(PlayerTimer, ATrapKillsASmallPlayerWithTheDeathJump) {
  Build({{-10, kGroundY, 300, 2}}, {3, kGroundY});
  engine::GameObject* trap = app.scenes().templates().Instantiate(app.scenes().active(), "Trap", {6, kGroundY + 1, 0});
  ASSERT_NE(trap, nullptr);
  Frames(5);
  Press(Key::Right);
  ASSERT_TRUE(Until([&] { return player->GetDead(); }, 2));
  Release(Key::Right);
  float y = Pos().y;
  // The checks at 0.75 s and 0.85 s lie on either side of the 0.8 s pause before the jump.
  Seconds(0.75);
  EXPECT_EQ(Pos().y, y) << "hangs still first";
  Seconds(0.1);
  EXPECT_GT(Vel().y, 10) << "thrown up";
  EXPECT_TRUE(player->gameObject().GetComponent<engine::BoxCollider2D>()->isTrigger()) << "falls through everything";
  Seconds(2);
  // The ground piece is 2 units thick, so this is below its underside.
  EXPECT_LT(Pos().y, kGroundY - 2);
  EXPECT_EQ(menus->CurrentPanel(), "gameover");
}

}  // namespace
