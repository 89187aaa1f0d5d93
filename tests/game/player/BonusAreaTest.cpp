// The ways into and out of the hidden bonus area, played in the level scene on small
// maps: the level runs from 0 to 60 and the area from 60 on. In bonus_under.tmx and
// bonus_water.tmx the player starts on the entrance pipe at 10 (mouth at x 11, y -4), the
// area has its exit pipe at 90 and a checkpoint at 78, and the way back comes up out of the
// pipe at 30. In bonus_clouds.tmx the clouds run from 60 to 80, narrower than the view,
// and their exit at 78 brings the player back at (20, -5).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/camera/GameBackground.h"
#include "engine/ui/RectTransform.h"
#include "game/objects/BlockPrizes.h"
#include "game/objects/LevelFinishFlag.h"
#include "game/player/PlayerController.h"
#include "game/state/Tags.h"
#include "tests/support/GameRun.h"
#include "tests/support/LevelScene.h"
#include "tests/support/TempDir.h"

using engine::GameObject;
using engine::Key;
using engine::Vec3;

namespace {

constexpr float kAreaLeft = 62;  // the marker at 60, and two tiles of seam
constexpr float kHalfView = 16 * 19.0f / 11 / 2;

class BonusArea : public testutil::LevelScene {
 protected:
  PlayerController& pc() { return *gm.playerController.get(); }
  GameObject& Camera() { return *app->scenes().FindWithTag(Tags::MainCamera); }
  float CameraLeft() { return Camera().transform().position().x - kHalfView; }
  std::string Back() { return Camera().GetComponent<GameBackground>()->back1; }
  std::string Music() {
    const engine::AudioClip* c = gm.MusicManager->GetAudioClip();
    return c ? c->name : "";
  }
  int SortingOrder() { return pc().spriteObject->GetComponent<engine::SpriteRenderer>()->sortingOrder; }
  float WallX() { return pc().GetCameraCollider()->transform().position().x; }
  void Key(engine::Key k, bool down) { app->input().QueueKey(k, down); }
  /// Puts the player, still, on the ground at `feet`, and lets him settle.
  void StandAt(engine::Vec2 feet) {
    PutPlayer(feet);
    Seconds(0.1);  // the contacts of the new place begin
    ASSERT_TRUE(Until([&] { return pc().GetFeetContact() >= 1 && PlayerBody().velocity().x == 0 &&
                                   PlayerBody().velocity().y == 0; },
                      1))
        << "settles at " << feet.x;
  }
  void Squat() {
    Key(Key::Down, true);
    app->Frame();
    Key(Key::Down, false);
    app->Frame();
  }
  /// The HUD's progress marker, and the percentage beside it.
  engine::Vec2 Marker() {
    return app->scenes().FindWithTag(Tags::playermap)->GetComponent<engine::RectTransform>()->anchoredPosition();
  }
  int Progress() {
    GameObject* flag = app->scenes().FindWithTag(Tags::FinishFlag);
    return flag ? flag->GetComponent<LevelFinishFlag>()->progress() : -1;
  }
  /// From the start on the entrance pipe: squats and waits for the arrival.
  void EnterByPipe() {
    ASSERT_TRUE(Until([&] { return pc().GetFeetContact() >= 1; }, 1));
    Seconds(0.3);
    Squat();
    ASSERT_TRUE(Until([&] { return pc().InBonusArea(); }, 2)) << "arrives in the area";
  }
};

// Standing on the mouth, or squatting while he moves, does nothing; squatting still starts
// the 1.5 s descent, centred on the pipe and behind it. The body leaves the mouth's trigger
// half way down, and still the descent ends in the area, with its bounds, wall, camera,
// background and music, and the template's drawing order back.
TEST_F(BonusArea, SquattingStillOnThePipeMouthDescendsIntoTheArea) {
  Load("bonus_under.tmx");
  ASSERT_TRUE(Until([&] { return pc().GetFeetContact() >= 1; }, 1));
  const int order = SortingOrder();
  Seconds(2);
  EXPECT_FALSE(pc().GetEnteringBonus()) << "standing is not enough";
  Key(Key::Right, true);
  Seconds(0.05);
  ASSERT_NE(PlayerBody().velocity().x, 0);
  Squat();
  Key(Key::Right, false);
  Seconds(0.1);
  EXPECT_FALSE(pc().GetEnteringBonus()) << "squatting on the move";

  StandAt({10.6f, -4});
  Squat();
  ASSERT_TRUE(pc().GetEnteringBonus());
  EXPECT_FLOAT_EQ(PlayerPos().x, 11) << "centred on the pipe";
  EXPECT_TRUE(pc().GetProtected());
  EXPECT_EQ(SortingOrder(), -1000) << "behind the pipe";
  Seconds(0.8);
  EXPECT_LT(PlayerPos().y, -5.5f) << "well below the mouth's trigger";
  EXPECT_STREQ(pc().AreaName(), "main");
  ASSERT_TRUE(Until([&] { return pc().InBonusArea(); }, 1));

  EXPECT_STREQ(pc().AreaName(), "underground");
  EXPECT_EQ(PlayerPos().x, 66);
  EXPECT_EQ(PlayerPos().y, 4);
  EXPECT_FALSE(pc().GetEnteringBonus());
  EXPECT_FALSE(pc().GetProtected());
  EXPECT_EQ(SortingOrder(), order);
  EXPECT_EQ(gm.mapBoundsMin, kAreaLeft);
  EXPECT_EQ(gm.mapBoundsMax, 100);
  EXPECT_EQ(WallX(), kAreaLeft) << "the wall moves with the bound";
  EXPECT_EQ(Back(), "backgrounds/bonus_underground_near");
  EXPECT_EQ(Music(), "UndergroundMusic");
  EXPECT_FALSE(pc().GetSwimming());

  // Running left against the wall: neither he nor the view goes back into the level.
  Key(Key::Left, true);
  Key(Key::Z, true);
  for (int f = 0; f < 150; ++f) {
    app->Frame();
    ASSERT_GE(CameraLeft(), kAreaLeft - 1e-3) << "frame " << f;
    ASSERT_GE(PlayerPos().x, kAreaLeft) << "frame " << f;
  }
}

// The area lies past the level's end: while he is inside, the progress marker and its
// percentage hold where he left the level (the pipe's mouth, or where he caught the
// balloon), and they follow him again once he is back, also after a restart at a
// checkpoint inside the area.
TEST_F(BonusArea, TheProgressMarkerHoldsWhereHeLeftTheLevel) {
  Load("bonus_under.tmx");
  ASSERT_TRUE(Until([&] { return pc().GetFeetContact() >= 1; }, 1));
  StandAt({10.6f, -4});
  Squat();
  ASSERT_TRUE(pc().GetEnteringBonus());
  Frames(2);
  const engine::Vec2 entry = Marker();
  const int progress = Progress();
  EXPECT_FLOAT_EQ(entry.x, 11) << "the pipe's mouth";
  EXPECT_GT(progress, 0);
  ASSERT_TRUE(Until([&] { return pc().InBonusArea(); }, 2));
  Key(Key::Right, true);
  for (int f = 0; f < 60; ++f) {
    app->Frame();
    ASSERT_EQ(Marker().x, entry.x) << "frame " << f << ", player at " << PlayerPos().x;
    ASSERT_EQ(Progress(), progress) << "frame " << f;
  }
  Key(Key::Right, false);
  ASSERT_GT(PlayerPos().x, 70) << "walked on inside";

  StandAt({78.5f, -6});
  ASSERT_TRUE(gm.checkpointReached);
  app->scenes().LoadSceneNow("GameScene");
  ASSERT_TRUE(Until([&] { return Progress() >= 0; }, 1)) << "the bar comes back";
  Frames(1);
  ASSERT_TRUE(pc().InBonusArea());
  EXPECT_EQ(Marker().x, entry.x) << "restarted at the area's checkpoint";
  EXPECT_EQ(Progress(), progress);

  StandAt({90.8f, -4});
  Squat();
  ASSERT_TRUE(Until([&] { return !pc().InBonusArea(); }, 2));
  Frames(1);
  EXPECT_FLOAT_EQ(Marker().x, PlayerPos().x) << "back in the level, it follows him";
  EXPECT_FLOAT_EQ(PlayerPos().x, 31);
  EXPECT_GT(Progress(), progress);
  TearDown();

  Load("bonus_clouds.tmx");
  StandAt({5, -6});
  GameObject* baloon = app->scenes().templates().Instantiate(app->scenes().active(), "Baloon_Bonus_Block", {4.5f, -4.5f, 0});
  baloon->GetComponent<Baloon_Bonus_Block>()->activateBaloon();
  ASSERT_TRUE(Until([&] { return pc().GetEnteringBonus(); }, 0.5)) << "grabs it";
  Frames(1);
  const float grabbedAt = Marker().x;
  EXPECT_FLOAT_EQ(grabbedAt, 4.5f - 0.9f) << "hanging from the balloon";
  ASSERT_TRUE(Until([&] { return pc().InBonusArea(); }, 3));
  Frames(30);
  EXPECT_GT(PlayerPos().x, 60);
  EXPECT_FLOAT_EQ(Marker().x, grabbedAt) << "in the clouds";
}

// The exit pipe's descent ends in the level's pipe at 30, 4 below its mouth, and the
// rise brings him up onto it: bounds, background and music of the level, and the camera
// re-centred on him from the next physics step; then he walks on.
TEST_F(BonusArea, TheExitPipeBringsHimUpOutOfTheLevelsPipe) {
  Load("bonus_under.tmx");
  EnterByPipe();
  StandAt({90.8f, -4});
  Squat();
  ASSERT_TRUE(pc().GetEnteringBonus());
  EXPECT_FLOAT_EQ(PlayerPos().x, 91);
  ASSERT_TRUE(Until([&] { return !pc().InBonusArea(); }, 2));
  EXPECT_STREQ(pc().AreaName(), "main");
  EXPECT_FLOAT_EQ(PlayerPos().x, 31);
  EXPECT_NEAR(PlayerPos().y, -8, 0.05) << "inside the pipe";
  EXPECT_TRUE(pc().exitedBonus);
  EXPECT_EQ(gm.mapBoundsMax, 60);
  EXPECT_EQ(Back(), "backgrounds/world1_near");
  EXPECT_EQ(Music(), "MainMusic");
  EXPECT_TRUE(pc().GetEnteringBonus()) << "rising";
  Seconds(0.1);
  EXPECT_FLOAT_EQ(gm.mapBoundsMin, 31 - kHalfView) << "the left bound starts again from 0";
  EXPECT_FLOAT_EQ(WallX(), 31 - kHalfView);
  EXPECT_FLOAT_EQ(Camera().transform().position().x, 31);

  ASSERT_TRUE(Until([&] { return !pc().GetEnteringBonus(); }, 1.6));
  EXPECT_NEAR(PlayerPos().y, -3.96f, 1e-3);
  EXPECT_FALSE(pc().GetProtected());
  EXPECT_EQ(pc().GetFeetContact(), 1);
  Key(Key::Right, true);
  Seconds(0.5);
  EXPECT_GT(PlayerPos().x, 33) << "walks on";
  EXPECT_FALSE(pc().GetDead());
}

// In water he swims: strokes at the open-water speed, sinking under gravity alone; on
// the way out he walks again.
TEST_F(BonusArea, WaterTurnsSwimmingOnAndTheWayOutTurnsItOff) {
  Load("bonus_water.tmx");
  EnterByPipe();
  EXPECT_STREQ(pc().AreaName(), "underwater");
  EXPECT_TRUE(pc().GetSwimming());
  EXPECT_EQ(pc().GetMoveVelocity(), 8);
  EXPECT_EQ(Back(), "backgrounds/bonus_water_near");
  EXPECT_EQ(Music(), "WaterMusic");
  Seconds(0.3);
  // 15 steps of gravity; on land each would add 1.5 more.
  EXPECT_LT(PlayerBody().velocity().y, -5);
  EXPECT_GT(PlayerBody().velocity().y, -12) << "no extra pull down in water";
  Key(Key::Space, true);
  app->Frame();
  Key(Key::Space, false);
  EXPECT_EQ(PlayerBody().velocity().y, 17) << "a stroke";
  EXPECT_EQ(First("bubble(Clone)") != nullptr, true);
  ASSERT_TRUE(Until([&] { return pc().GetFeetContact() >= 1; }, 4)) << "sinks to the floor";
  EXPECT_EQ(pc().GetMoveVelocity(), 5);

  StandAt({90.8f, -4});
  Squat();
  ASSERT_TRUE(Until([&] { return !pc().InBonusArea(); }, 2));
  EXPECT_FALSE(pc().GetSwimming());
  EXPECT_EQ(pc().GetMoveVelocity(), 11);
}

// A checkpoint taken inside the area restores it on the restart: place, bounds, wall,
// camera, background, swimming and music; and the way out still leads home.
TEST_F(BonusArea, ACheckpointInsideTheAreaRestoresIt) {
  for (const char* map : {"bonus_under.tmx", "bonus_water.tmx"}) {
    SCOPED_TRACE(map);
    const bool water = std::string(map) == "bonus_water.tmx";
    Load(map);
    EnterByPipe();
    StandAt({78.5f, -6});
    ASSERT_TRUE(gm.checkpointReached);
    const float minBound = gm.mapBoundsMin;
    ASSERT_GE(minBound, kAreaLeft);

    app->scenes().LoadSceneNow("GameScene");
    Frames(1);
    EXPECT_STREQ(pc().AreaName(), water ? "underwater" : "underground");
    EXPECT_EQ(PlayerPos().x, 78);
    EXPECT_EQ(gm.mapBoundsMin, minBound);
    EXPECT_EQ(gm.mapBoundsMax, 100);
    EXPECT_EQ(WallX(), minBound);
    EXPECT_EQ(pc().GetSwimming(), water);
    EXPECT_EQ(Back(), water ? "backgrounds/bonus_water_near" : "backgrounds/bonus_underground_near");
    Seconds(4);  // the get-ready intro starts the music
    EXPECT_EQ(Music(), water ? "WaterMusic" : "UndergroundMusic");
    EXPECT_GE(CameraLeft(), kAreaLeft - 1e-3);

    StandAt({90.8f, -4});
    Squat();
    ASSERT_TRUE(Until([&] { return !pc().InBonusArea(); }, 2));
    EXPECT_EQ(Back(), "backgrounds/world1_near") << "the level's own pair";
    EXPECT_EQ(Music(), "MainMusic");
    EXPECT_FALSE(pc().GetSwimming());
    TearDown();
  }
}

// He hangs 0.9 left of and 2.48 below the balloon when small, 1.16 and 2.8 when big, and
// both rise together for 2 s to the clouds. The clouds are narrower than the view: the
// camera keeps their left edge, never the level. Their exit brings him back.
TEST_F(BonusArea, TheBalloonRideToTheCloudsAndBack) {
  struct Case {
    int size;
    float dx, dy;
  };
  for (Case c : {Case{1, 0.9f, 2.48f}, Case{2, 1.16f, 2.8f}}) {
    SCOPED_TRACE("size " + std::to_string(c.size));
    Load("bonus_clouds.tmx");
    StandAt({5, -6});
    if (c.size == 2) pc().IncreaseLifeTo(2, false);
    GameObject* baloon = app->scenes().templates().Instantiate(app->scenes().active(), "Baloon_Bonus_Block", {4.5f, -4.5f, 0});
    baloon->GetComponent<Baloon_Bonus_Block>()->activateBaloon();
    ASSERT_TRUE(Until([&] { return pc().GetEnteringBonus(); }, 0.5)) << "grabs it";
    EXPECT_FLOAT_EQ(PlayerPos().x, 4.5f - c.dx);
    int rideFrames = 0;
    while (!pc().InBonusArea() && rideFrames < 200) {
      ASSERT_NEAR(Pos(baloon).y - PlayerPos().y, c.dy, 1e-4) << "frame " << rideFrames;
      app->Frame();
      ++rideFrames;
    }
    EXPECT_NEAR(rideFrames / 60.0, 2, 0.05);
    EXPECT_NEAR(Pos(baloon).y, 14 + c.dy, 1e-4) << "the balloon stays above the ride's top";

    EXPECT_STREQ(pc().AreaName(), "clouds");
    EXPECT_EQ(PlayerPos().x, 64);
    EXPECT_EQ(PlayerPos().y, 4);
    EXPECT_EQ(PlayerBody().bodyType(), engine::BodyType2D::Dynamic);
    EXPECT_EQ(Music(), "CloudsMusic");
    EXPECT_EQ(Back(), "backgrounds/bonus_clouds_near");
    app->Frame();
    EXPECT_FLOAT_EQ(CameraLeft(), kAreaLeft) << "narrower than the view: the left bound holds";

    ASSERT_TRUE(Until([&] { return pc().GetFeetContact() >= 1; }, 2)) << "lands on the cloud floor";
    Key(Key::Right, true);
    ASSERT_TRUE(Until([&] { return !pc().InBonusArea(); }, 4)) << "walks into the exit";
    Key(Key::Right, false);
    EXPECT_STREQ(pc().AreaName(), "main");
    EXPECT_EQ(PlayerPos().x, 20);
    EXPECT_EQ(PlayerPos().y, -5);
    EXPECT_FALSE(pc().isWalkActivated());
    EXPECT_EQ(gm.mapBoundsMax, 60);
    EXPECT_EQ(Music(), "MainMusic");
    Seconds(0.5);
    EXPECT_FALSE(pc().GetDead());
    EXPECT_NEAR(PlayerPos().y, -6, 0.05) << "back on the level's ground";
    TearDown();
  }
}

// The countdown running out on the way down a pipe or up on the balloon: he dies where
// he is, and the ride's end neither carries him into the area nor gives him his body back.
TEST_F(BonusArea, TheCountdownEndingMidRideKillsHimOutsideTheArea) {
  for (const char* way : {"pipe", "balloon"}) {
    SCOPED_TRACE(way);
    const bool pipe = std::string(way) == "pipe";
    Load(pipe ? "bonus_under.tmx" : "bonus_clouds.tmx");
    if (pipe) ASSERT_TRUE(Until([&] { return pc().GetFeetContact() >= 1; }, 1));
    else StandAt({5, -6});
    ASSERT_TRUE(Until([&] { return pc().GetTime() <= 1; }, 210)) << "the countdown runs down";
    if (pipe) {
      Squat();
    } else {
      GameObject* baloon =
          app->scenes().templates().Instantiate(app->scenes().active(), "Baloon_Bonus_Block", {4.5f, -4.5f, 0});
      baloon->GetComponent<Baloon_Bonus_Block>()->activateBaloon();
    }
    ASSERT_TRUE(Until([&] { return pc().GetEnteringBonus(); }, 0.5)) << "the ride starts";
    ASSERT_TRUE(Until([&] { return pc().GetDead(); }, 1.4)) << "the time is up before the ride ends";
    Seconds(4);
    EXPECT_STREQ(pc().AreaName(), "main");
    EXPECT_EQ(pc().BonusVisits(), 0);
    EXPECT_EQ(gm.mapBoundsMax, 60);
    EXPECT_NEAR(PlayerPos().x, pipe ? 11 : 4.5f - 0.9f, 0.3) << "where he died";
    EXPECT_EQ(Music(), "MainMusic");
    EXPECT_LT(Camera().transform().position().x, 60) << "the view stays on the level";
    TearDown();
  }
}

// The runner's summary names the area the player is in and counts his arrivals there.
TEST(BonusAreaRunner, TheSummaryNamesTheArea) {
  const std::string map = "--map " + std::string(GAME_SOURCE_DIR) + "/tests/game/maps/bonus_under.tmx";
  testutil::TempDir dir("runner-bonus");
  dir.Write("squat.txt", "wait 1\npress Down\nwait 0.1\nrelease Down\nwait 2\n");
  struct Case {
    const char* input;
    const char* area;
    int visits;
  };
  for (auto [input, area, visits] : {Case{"", "main", 0}, Case{"squat.txt", "underground", 1}}) {
    std::string args = map + " --max-seconds 3";
    if (*input) args += " --input " + dir / input;
    testutil::RunResult r = testutil::RunGame(args);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["area"], area);
    EXPECT_EQ(j["bonusVisits"], visits);
  }
}

}  // namespace
