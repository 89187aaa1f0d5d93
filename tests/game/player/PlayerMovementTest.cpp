// Walking, running, jumping, squatting, swimming, frames and the left bound, played
// through the keyboard on the player template in a small level.
#include <algorithm>
#include <set>

#include "game/player/PlayerJump.h"
#include "game/player/PlayerTemplates.h"
#include "tests/game/player/PlayerWorld.h"

using engine::Key;
using namespace playertest;

namespace {

class PlayerMovement : public PlayerWorld {
 protected:
  struct JumpResult {
    float peak = 0;      // highest point above the take-off
    float distance = 0;  // horizontal distance from take-off to landing
  };
  /// Presses the jump key for `holdFrames` frames and follows the jump to the landing.
  JumpResult JumpFor(int holdFrames) {
    // The jump is measured from where he stands at the press, so the peak is a height above the
    // take-off and never below 0, even if he lands lower.
    engine::Vec3 start = Pos();
    JumpResult r;
    Press(Key::Space);
    bool airborne = false;
    // 600 frames is a cap of 10 s at 60 a second. A jump that never lands ends the loop there, and
    // the numbers so far are returned without a failure of its own.
    for (int f = 0; f < 600; ++f) {
      // The release is queued before the frame with that index runs, so holdFrames of 1 lets
      // exactly one frame see the key down.
      if (f == holdFrames) Release(Key::Space);
      app.Frame();
      r.peak = std::max(r.peak, Pos().y - start.y);
      // In the first frames after the press the feet may still count the ground. Without this flag
      // a tapped jump could be taken as landed before it has left.
      if (player->GetFeetContact() == 0) airborne = true;
      // Waiting for f to reach holdFrames makes sure the key has been released before returning;
      // otherwise a short jump would leave Space down for the next case.
      if (airborne && player->GetFeetContact() > 0 && f >= holdFrames) break;
    }
    r.distance = Pos().x - start.x;
    return r;
  }
};

// The numbers the level design page lists: levels are built against them.
TEST_F(PlayerMovement, JumpNumbersOfTheLevelDesignPage) {
  BuildFlat();
  // One contact at rest is the baseline: JumpFor reads a count of 0 as being in the air.
  EXPECT_EQ(player->GetFeetContact(), 1);
  struct Case {
    const char* what;
    bool walk, run;
    int holdFrames;
    float peak, distance;
  };
  // Time in the air depends only on how the key is held. Held, walking 11.3 at 10.38 a second and
  // running 18.73 at 16.98 both come to about 1.1 s; tapped, 7.0 and 11.45 both come to about 0.67
  // s. A change to gravity or jump speed therefore shifts several rows at once.
  const Case cases[] = {
      {"tapped, standing", false, false, 1, 2.93f, 0},
      {"held, standing", false, false, 60, 7.69f, 0},
      {"tapped, walking", true, false, 1, 2.93f, 7.0f},
      {"held, walking", true, false, 60, 7.69f, 11.3f},
      {"tapped, running", true, true, 1, 2.93f, 11.45f},
      {"held, running", true, true, 60, 7.69f, 18.73f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.walk) Press(Key::Right);
    if (c.run) Press(Key::Z);
    Seconds(0.5);  // up to speed
    JumpResult r = JumpFor(c.holdFrames);
    EXPECT_NEAR(r.peak, c.peak, 0.05f);
    // At the running speed of about 17 a second one frame covers 0.28, so the landing may be
    // noticed that much late.
    EXPECT_NEAR(r.distance, c.distance, 0.3f) << "landing is seen to a frame's travel";
    // The level lint's flight, stepped from the same tuning, is the jump played here.
    const float speed = !c.walk ? 0 : c.run ? PlayerJump::kRunSpeed : PlayerJump::kWalkSpeed;
    // Fly takes only held or not held, so a hold of one frame counts as a tap and the 60-frame
    // hold as held.
    const PlayerJump::Flight fly = PlayerJump::Fly(PlayerJump::kJumpSpeed, c.holdFrames > 1, speed, kPlayerGravityScale);
    EXPECT_NEAR(fly.rise, r.peak, 0.05f) << "the lint's jump height";
    EXPECT_NEAR(fly.distance, r.distance, 0.8f) << "the lint's jump length";
    Release(Key::Right);
    Release(Key::Z);
    // The cases share one level and one player, so he must come to a stop before the next case
    // sets its own speed.
    Seconds(0.3);
  }

  // Ground speeds (the rising drag of 3 holds on the ground too).
  float x0 = Pos().x;
  Press(Key::Right);
  Seconds(0.5);
  // Measuring starts half a second after the press, so getting up to speed does not lower the
  // average.
  x0 = Pos().x;
  Seconds(1);
  EXPECT_NEAR(Pos().x - x0, 10.38f, 0.05f) << "walking, per second";
  Press(Key::Z);
  Seconds(0.5);
  x0 = Pos().x;
  Seconds(1);
  EXPECT_NEAR(Pos().x - x0, 16.98f, 0.05f) << "running, per second";
  Release(Key::Z);
  Release(Key::Right);
  Seconds(0.3);

  // A trampoline throws the player up at 60.
  float y0 = Pos().y, peak = 0;
  // The throw is given as a bare velocity with no key held, so nothing prolongs the rise. That
  // matches the false passed to Fly below.
  body->SetVelocity({0, 60});
  // The height is read before each frame is stepped, and two seconds leave ample time to pass the
  // top.
  for (int f = 0; f < 120; ++f, app.Frame()) peak = std::max(peak, Pos().y - y0);
  EXPECT_NEAR(peak, 13.39f, 0.05f) << "trampoline";
  EXPECT_NEAR(PlayerJump::Fly(60, false, 0, kPlayerGravityScale).rise, peak, 0.05f) << "the lint's throw";
}

TEST_F(PlayerMovement, HeldJumpRisesAtFullSpeedUntil5Point1AboveTheTakeOff) {
  BuildFlat();
  float takeOff = Pos().y;
  Press(Key::Space);
  bool coasting = false;
  float coastFrom = 0;
  // The loop ends at the first frame whose speed is no longer exactly 20, because gravity has then
  // been left to slow him. The height at that frame is where the held rise stopped.
  for (int f = 0; f < 60 && !coasting; ++f) {
    app.Frame();
    float h = Pos().y - takeOff;
    // Every frame the prolonged jump is back at the jump speed, below 5.1 only.
    if (Vel().y == 20) {
      EXPECT_LT(h, 5.1f) << "frame " << f;
    } else {
      coasting = true;
      coastFrom = h;
    }
  }
  ASSERT_TRUE(coasting);
  EXPECT_GE(coastFrom, 5.1f);
  // One frame at 20 a second climbs 0.33, so the stop must be seen between 5.1 and about 5.43.
  EXPECT_LT(coastFrom, 5.1f + 20.0f / 60) << "stops within one frame's rise of 5.1";
}

TEST_F(PlayerMovement, TappedJumpHasOnlyTheInitialSpeedAndAirPressesDoNothing) {
  BuildFlat();
  float takeOff = Pos().y;
  Press(Key::Space);
  app.Frame();
  EXPECT_EQ(Vel().y, 20);
  EXPECT_EQ(Played("jumpNormalClip"), 1);
  Release(Key::Space);
  float last = Vel().y;
  float peak = 0;
  // 20 frames are a third of a second, enough to include the top of a tapped jump. Comparing each
  // speed with the one before catches even a single frame in which the jump is pushed again.
  for (int f = 0; f < 20; ++f) {
    app.Frame();
    EXPECT_LE(Vel().y, last) << "never prolonged, frame " << f;
    last = Vel().y;
    peak = std::max(peak, Pos().y - takeOff);
  }
  EXPECT_NEAR(peak, 2.93f, 0.05f);
  // A press in the air is no jump.
  float before = Vel().y;
  Press(Key::Space);
  app.Frame();
  Release(Key::Space);
  // Falling speed alone could hide a jump that was cancelled at once, so the clip count below is
  // checked too: it must still be the 1 of the take-off.
  EXPECT_LT(Vel().y, before);
  EXPECT_EQ(Played("jumpNormalClip"), 1);
}

TEST_F(PlayerMovement, RunningOffAnEdgeHopsWalkingOffDoesNot) {
  for (bool run : {true, false}) {
    SCOPED_TRACE(run ? "running" : "walking");
    // The ground is much shorter than in the other tests, so that he reaches its end within the 3
    // s allowed below.
    Build({{-10, kGroundY, 20, 2}}, {3, kGroundY});
    Frames(5);
    Press(Key::Right);
    if (run) Press(Key::Z);
    ASSERT_TRUE(Until([&] { return player->GetFeetContact() == 0; }, 3));
    // Until returns on the first frame without contact, so the hop's speed is read before gravity
    // has taken anything from it. Reading it one frame later would not give exactly 3.8.
    if (run) EXPECT_EQ(Vel().y, 3.8f) << "the moment the last ground contact ends";
    else EXPECT_LE(Vel().y, 0);
    EXPECT_EQ(Shown(), "sprites/player/normal/jump_0");
    Release(Key::Right);
    Release(Key::Z);
    // The key releases need a frame to be taken in, or the next round would begin with Right or Z
    // still down.
    Frames(1);
  }
}

TEST_F(PlayerMovement, SquatOnlyAtZeroVelocity) {
  BuildFlat();
  const std::string squat = "sprites/player/normal/squat_0";
  Seconds(1);
  Press(Key::Down);
  app.Frame();
  EXPECT_EQ(Shown(), squat) << "standing still";
  Release(Key::Down);
  app.Frame();
  EXPECT_EQ(Shown(), "sprites/player/normal/idle_0") << "releasing down shows the idle frame";

  Press(Key::Right);
  Seconds(0.3);
  Press(Key::Down);
  app.Frame();
  EXPECT_NE(Shown(), squat) << "walking";
  Release(Key::Down);
  Release(Key::Right);
  Seconds(0.5);

  Press(Key::Space);
  Frames(3);
  Release(Key::Space);
  // Squat is called directly here, past the keyboard, so it is the method's own condition that has
  // to refuse it in the air.
  player->Squat();
  EXPECT_NE(Shown(), squat) << "in the air";
}

TEST_F(PlayerMovement, ReleasingAnyArrowStopsTheWalk) {
  for (Key other : {Key::Left, Key::Down, Key::S, Key::Right}) {
    SCOPED_TRACE(std::string(engine::Input::KeyName(other)));
    BuildFlat();
    Press(Key::Right);
    Seconds(0.3);
    ASSERT_GT(Vel().x, 5);
    // Right is already down from the walk; in its own case only the release is tested.
    if (other != Key::Right) {
      Press(other);
      app.Frame();
    }
    Release(other);  // Right stays held in the other cases
    app.Frame();
    EXPECT_FALSE(player->isWalkActivated());
    EXPECT_EQ(Vel().x, 0);
    Seconds(0.3);
    // A walk begins on the press of a key and not from its being held, so Right must be pressed
    // anew after the stop.
    EXPECT_EQ(Vel().x, 0) << "and it does not start again while Right is held";
    Release(Key::Right);
    Frames(1);
  }
}

TEST_F(PlayerMovement, OppositeDirectionTurnsAtOnceSameDirectionDoesNothing) {
  BuildFlat(20);
  Press(Key::A);  // A walks left like the left arrow
  Seconds(0.3);
  EXPECT_LT(Vel().x, -5);
  EXPECT_TRUE(player->isFlipped());
  Press(Key::Left);
  app.Frame();
  EXPECT_LT(Vel().x, -5) << "a second press in the walking direction changes nothing";
  // A and Left are both still down here: the latest press decides the direction, not the keys held
  // before it.
  Press(Key::Right);
  Frames(2);
  EXPECT_GT(Vel().x, 5);
  EXPECT_FALSE(player->isFlipped());
  EXPECT_EQ(player->transform().rotation(), engine::Quat::Identity());
}

TEST_F(PlayerMovement, TheLeftBoundNeverMovesBack) {
  BuildFlat();
  Press(Key::Right);
  ASSERT_TRUE(Until([&] { return Pos().x >= 40; }, 6));
  Release(Key::Right);
  Seconds(0.3);
  float furthest = Pos().x;
  float bound = gm.mapBoundsMin;
  // The bound trails him by half the camera's width, which is the left edge of a view centred on
  // him.
  EXPECT_NEAR(bound, furthest - gm.cameraWidth / 2, 0.5f);
  ASSERT_NE(player->GetCameraCollider(), nullptr);
  EXPECT_EQ(player->GetCameraCollider()->transform().position().x, bound);

  Press(Key::Left);
  // At about 10.4 a second, 3 s would carry him some 31 units, so he ends up against the wall and
  // not merely on his way to it.
  Seconds(3);
  EXPECT_EQ(gm.mapBoundsMin, bound);
  EXPECT_GT(Pos().x, bound) << "the wall on the bound stops him";
  EXPECT_LT(Pos().x, bound + 0.5f);
  EXPECT_EQ(player->GetCameraCollider()->transform().position().x, bound);
}

TEST_F(PlayerMovement, WalkCycleShowsAllButTheLastFrame) {
  struct Case {
    int frames;
    std::set<std::string> shown;
  };
  const std::string dir = "sprites/player/normal/walk_";
  // With 5 frames the walk shows 0 to 3, and with 2 it shows only 0. Two is the shortest useful
  // list, since a list of one frame is reported as bad in the template test below.
  for (const Case& c : {Case{5, {dir + "0", dir + "1", dir + "2", dir + "3"}}, Case{2, {dir + "0"}}}) {
    SCOPED_TRACE(c.frames);
    Build({{-10, kGroundY, 300, 2}}, {3, kGroundY});
    for (auto& colour : player->walkFrames) colour.array.resize(static_cast<std::size_t>(c.frames));
    Frames(5);
    Press(Key::Right);
    std::set<std::string> shown;
    for (int f = 0; f < 120; ++f, app.Frame()) {
      std::string s = Shown();
      // Only names that begin with the walk prefix are kept, because the first pass runs before
      // any frame has seen the key and still shows the standing sprite.
      if (s.rfind(dir, 0) == 0) shown.insert(s);
    }
    EXPECT_EQ(shown, c.shown);
    Release(Key::Right);
    Frames(1);
  }
}

TEST_F(PlayerMovement, ABadTemplateIsReportedAndThePlayerStillWalks) {
  // The normal player is built first and then three of its lists are cut short. This must be
  // registered before BuildFlat, which creates the player from the template.
  app.scenes().templates().Register("Player", [](engine::GameObject& go) {
    BuildPlayer(go);
    auto* pc = go.GetComponent<PlayerController>();
    pc->walkFrames[0].array.resize(1);
    pc->swimFrames[1].array.resize(2);
    pc->shotFrames.resize(1);
  });
  // Clearing the log first ties the messages found below to this one build. All three are
  // expected, so the check must not stop at the first bad list.
  engine::Log::ClearRecord();
  BuildFlat();
  EXPECT_FALSE(player->framesValid());
  EXPECT_TRUE(engine::Log::Contains("walkFrames entry 0 has 1 frames"));
  EXPECT_TRUE(engine::Log::Contains("swimFrames: the normal colour has 3 frames and the shooting colour 2"));
  EXPECT_TRUE(engine::Log::Contains("shotFrames has 1 colour entries"));
  Press(Key::Right);
  Seconds(0.5);
  EXPECT_GT(Vel().x, 5);
  EXPECT_EQ(Shown(), "sprites/player/normal/walk_0");
}

TEST_F(PlayerMovement, StoredSizeAndCoinsAtCreation) {
  struct Case {
    std::string state;
    int level;
    int lifes;
    bool big, fireColour;
  };
  // The first number is the size to restore, the second a level. The state counts at that level
  // ("2;4" at 4) and at the next ("3;1" at 2), but not two levels on ("3;1" at 3), where he starts
  // small. Size 2 is big, and size 3 adds the fire colour.
  for (const Case& c : {Case{"", 1, 1, false, false}, Case{"3;1", 2, 3, true, true}, Case{"2;4", 4, 2, true, false},
                        Case{"3;1", 3, 1, false, false}}) {
    SCOPED_TRACE(c.state + " at level " + std::to_string(c.level));
    // The state, the coins and the level have to be in place before BuildFlat, since the player
    // takes them up when he is created.
    app.settings().SetString(StaticStrings::PrefsPlayerState, c.state);
    app.settings().SetInt(StaticStrings::PrefsCoins, 42);
    gm.CurrentLevel = c.level;
    BuildFlat();
    EXPECT_EQ(player->GetLifesCount(), c.lifes);
    EXPECT_EQ(player->GetCanShot(), c.fireColour);
    EXPECT_EQ(player->transform().localScale().y, c.big ? 0.9f : 0.55f);
    EXPECT_EQ(player->spriteObject->transform().localScale().x, c.big ? 1.0f : 0.8f);
    EXPECT_EQ(Shown(), c.fireColour ? "sprites/player/fire/idle_0" : "sprites/player/normal/idle_0");
    // The coins come back in every case, even where the stored size is not used.
    EXPECT_EQ(gm.coins, 42);
    EXPECT_EQ(player->GetTime(), StaticStrings::TimeForLevel);
  }
}

class PlayerSwimming : public PlayerWorld {
 protected:
  // Water is entered as a restart at a checkpoint: these fields must be set before Build, and the
  // checkpoint's x of 10 replaces the start at 0 that is passed in.
  void BuildWater() {
    gm.checkpointReached = true;
    gm.checkpointPosition = {10, 0};
    gm.checkpointMinMapBounds = 0;
    gm.checkpointMaxMapBounds = 200;
    gm.checkpointIsSwimming = true;
    Build({{-10, kGroundY, 300, 2}}, {0, 0});
  }
};

TEST_F(PlayerSwimming, EveryPressIsAStrokeWithABubbleOnTheFacingSide) {
  BuildWater();
  ASSERT_TRUE(player->GetSwimming());
  EXPECT_EQ(Pos().x, 10) << "restarted at the checkpoint";
  for (bool left : {false, true, false}) {
    SCOPED_TRACE(left ? "facing left" : "facing right");
    player->Flip(left);
    Seconds(0.2);
    ASSERT_EQ(player->GetFeetContact(), 0) << "in open water";
    // Bubbles of earlier rounds may still be rising, as each lives for a second, so the count is
    // compared with the one before the stroke.
    int bubbles = Count("bubble(Clone)");
    Press(Key::Space);
    app.Frame();
    Release(Key::Space);
    engine::Vec3 at = Pos();  // nothing moves the player after the stroke in its frame
    EXPECT_EQ(Vel().y, 17);
    ASSERT_EQ(Count("bubble(Clone)"), bubbles + 1);
    engine::GameObject* bubble = nullptr;
    // The loop does not stop at the first match: the last one in the scene's list is taken as the
    // bubble just made. Entries can be empty, hence the null test.
    for (auto& o : app.scenes().active().objects())
      if (o && o->name() == "bubble(Clone)") bubble = o.get();
    EXPECT_FLOAT_EQ(bubble->transform().position().x, at.x + (left ? -1.0f : 1.0f));
    // It appears 1.4 above him and climbs 10 in its one second, so the frame that made it has
    // already added 10/60, about 0.17.
    EXPECT_NEAR(bubble->transform().position().y, at.y + 1.4f + 10.0f / 60, 1e-4) << "and already rising";
    app.Frame();
  }
  EXPECT_EQ(Played("jumpWaterClip"), 3);
  EXPECT_EQ(Played("jumpNormalClip"), 0);
}

TEST_F(PlayerSwimming, GroundContactsSetTheSwimSpeedsAndLeavingTheGroundStartsTheStrokes) {
  BuildWater();
  EXPECT_EQ(player->GetMoveVelocity(), 11) << "a restart in water walks until a contact changes";
  ASSERT_TRUE(Until([&] { return player->GetFeetContact() == 1; }, 5)) << "sinks to the ground";
  EXPECT_EQ(player->GetMoveVelocity(), 5);
  Press(Key::Space);
  app.Frame();
  Release(Key::Space);
  ASSERT_TRUE(Until([&] { return player->GetFeetContact() == 0; }, 1));
  EXPECT_EQ(player->GetMoveVelocity(), 8);
  std::set<std::string> shown;
  // Three strokes of 0.15 s take 27 frames, so 30 are enough to see each once. Comparing whole
  // sets also rules out a walking or jumping sprite in between.
  for (int f = 0; f < 30; ++f, app.Frame()) shown.insert(Shown());
  const std::string dir = "sprites/player/normal/swim_";
  EXPECT_EQ(shown, (std::set<std::string>{dir + "0", dir + "1", dir + "2"})) << "one stroke every 0.15 s";
  // Releasing the fire control sets the walking speed, even in water.
  Press(Key::Z);
  app.Frame();
  EXPECT_EQ(player->GetMoveVelocity(), 8) << "no running in water";
  Release(Key::Z);
  app.Frame();
  EXPECT_EQ(player->GetMoveVelocity(), 11);
}

TEST_F(PlayerSwimming, ABubbleRisesToFifteenInOneSecondFromFiveAndIsRemoved) {
  Build({}, {0, 0}, false);
  engine::GameObject* b = app.scenes().templates().Instantiate(app.scenes().active(), "bubble", {2, 5, 0});
  // The handle turns false once the object is destroyed, so the removal can be tested; the raw
  // pointer could not be used for that.
  engine::Handle<engine::GameObject> bubble = b;
  Seconds(0.5);
  ASSERT_TRUE(bubble);
  // Half of the second gives half of the climb, from 5 to 10: the rise is even, with no easing.
  EXPECT_NEAR(bubble->transform().position().y, 10, 1e-3);
  Seconds(0.5);
  Frames(1);
  EXPECT_FALSE(bubble) << "removed when the rise ends";
}

}  // namespace
