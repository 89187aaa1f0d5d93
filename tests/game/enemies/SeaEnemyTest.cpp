// The sea kinds with the player swimming: the bobbing sea bomb and its bang, the fish
// that swims out of the bonus area, the flying fish's leaps at a near player, and the
// octopus's bursts towards him; what kills each of them.
#include <cmath>

#include "game/enemies/EnemyFlyingFish.h"
#include "game/enemies/EnemyOctopus.h"
#include "tests/game/enemies/EnemyWorld.h"

using namespace enemytest;

namespace {

constexpr float kOrtho = 8;

class SeaEnemies : public EnemyWorld {
 protected:
  /// The sea floor at kGroundY and the player swimming at (x, y), as after a checkpoint
  /// under water.
  void BuildWater(float x = 10, float y = -3) {
    gm.checkpointReached = true;
    gm.checkpointPosition = {x, y};
    gm.checkpointMinMapBounds = 0;
    gm.checkpointMaxMapBounds = 200;
    gm.checkpointIsSwimming = true;
    Build({{-10, kGroundY, 300, 2}}, {0, 0});
    Frames(2);
    ASSERT_TRUE(player->GetSwimming());
  }
  /// Holds the player where he is: he would sink or drift otherwise.
  void Hold(engine::Vec3 at) {
    player->transform().SetPosition(at);
    body->SetVelocity({0, 0});
  }
  /// An enemy floating with its middle at (x, y).
  EnemyControllerBase* Float(const std::string& templ, float x, float y) {
    engine::GameObject* go = Place(templ, {x, y, 0});
    return go->GetComponent<EnemyControllerBase>();
  }
};

TEST_F(SeaEnemies, ASeaBombBobsForAsLongAsItLivesAndGoesOffWhenShot) {
  BuildWater();
  EnemyControllerBase* bomb = Float("SeaBomb", 14, -4);
  Frames(2);
  ASSERT_TRUE(bomb->Started());
  Seconds(1);
  EXPECT_NEAR(PosOf(bomb).y, -3, 0.05) << "up 1 in 1 s";
  Seconds(1);
  EXPECT_NEAR(PosOf(bomb).y, -4, 0.05) << "and back in 1 s";
  Seconds(0.5);
  EXPECT_NEAR(PosOf(bomb).y, -3.5f, 0.05) << "without a pause";

  Bullet(PosOf(bomb));
  Frames(2);
  ASSERT_TRUE(bomb->isDead());
  float y = PosOf(bomb).y;
  EXPECT_EQ(Played("explosionClip"), 1);
  EXPECT_EQ(ShownBy(bomb), "sprites/enemies/sea_bomb/die_0");
  EXPECT_EQ(gm.score, 100);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(PosOf(bomb).y, y) << "it goes off where it was hit";
  EXPECT_EQ(Played("explosionClip"), 1) << "once";
}

TEST_F(SeaEnemies, AFishSwimsLeftAndIsGoneWithoutScoreAtTheBonusAreasLeftEnd) {
  BuildWater();
  gm.bonusMapPosition = 5;
  engine::Handle<EnemyControllerBase> fish = Float("SeaFish", 14, -1);
  Frames(3);
  EXPECT_FLOAT_EQ(BodyOf(fish.get())->velocity().x, -2);
  EXPECT_FALSE(SpriteOf(fish.get())->flipX) << "facing left, the way it swims";
  ASSERT_TRUE(Until([&] { return !Alive(fish) || PosOf(fish.get()).x <= 9 - 0.05f; }, 4));
  Frames(1);
  EXPECT_FALSE(Alive(fish)) << "at 4 units from the area's left end";
  EXPECT_EQ(gm.score, 0);
  EXPECT_EQ(gm.kills, 0);
}

TEST_F(SeaEnemies, FishAndOctopusesAreKilledByAStompOrAShot) {
  for (const char* kind : {"SeaFish", "FlyingFish", "Octopus"})
    for (bool stomp : {true, false}) {
      SCOPED_TRACE(std::string(kind) + (stomp ? " stomped" : " shot"));
      BuildWater();
      gm.score = 0;
      gm.kills = 0;
      EnemyControllerBase* e = Float(kind, 14, -5);
      Frames(1);
      HoldStill(e);
      e->movementVelocity = 0;
      Frames(1);
      if (stomp) DropOnto(e, 0.5f);
      else Bullet(PosOf(e));
      ASSERT_TRUE(Until([&] { return e->isDead(); }, 1.5));
      EXPECT_FALSE(player->GetDead());
      EXPECT_EQ(gm.kills, 1);
      EXPECT_GE(gm.score, 100);
    }
}

// It leaps while the player is within 4 units, to 6 (0.75 of the view's half-height),
// in 0.1 s a unit, hangs 1 s, falls in 0.12 s a unit and may leap again 2 s after.
TEST_F(SeaEnemies, AFlyingFishLeapsAtANearPlayerAndRestsTwoSecondsAfterEachLeap) {
  BuildWater(10, 2);
  EnemyControllerBase* e = Float("FlyingFish", 15, -5);
  auto* fish = e->gameObject().GetComponent<EnemyFlyingFish>();
  Hold({10.9f, 2, 0});
  Seconds(1);
  EXPECT_FALSE(fish->Started()) << "4.1 units away";
  EXPECT_FLOAT_EQ(PosOf(e).y, -5);
  Hold({11, 2, 0});
  Frames(1);
  ASSERT_TRUE(fish->Started());
  EXPECT_EQ(Played("flyingFishClip"), 1);
  EXPECT_FALSE(fish->CanAttack());
  EXPECT_FALSE(SpriteOf(e)->flipX) << "the player is to its left: it faces left";
  EXPECT_LT(e->transform().rotation().AngleZDeg(), -10) << "nose up";
  // 11 units up at 0.1 s a unit.
  Seconds(1.1);
  EXPECT_NEAR(PosOf(e).y, 0.75f * kOrtho, 0.05);
  Seconds(0.9);
  EXPECT_NEAR(PosOf(e).y, 0.75f * kOrtho, 0.05) << "it hangs for a second";
  Seconds(0.2);
  EXPECT_LT(PosOf(e).y, 0.75f * kOrtho);
  EXPECT_GT(e->transform().rotation().AngleZDeg(), 10) << "nose down";
  ASSERT_TRUE(Until([&] { return !fish->Started(); }, 1.4)) << "11 units down at 0.12 s a unit";
  EXPECT_NEAR(PosOf(e).y, -5, 0.01);
  // The player is still near: it waits 2 s before the next leap.
  for (int f = 0; f < 110; ++f) {
    Hold({11, 2, 0});
    Frames(1);
    ASSERT_FALSE(fish->Started()) << "frame " << f << " of its 2 s rest";
  }
  Hold({11, 2, 0});
  Seconds(0.2);
  EXPECT_TRUE(fish->Started());
  EXPECT_EQ(Played("flyingFishClip"), 2);
}

struct OctopusCase {
  float dx;     ///< the player's x minus the octopus's
  float speed;  ///< its sideways speed when it pushes off
};

// 7.8125 units or more away it pushes off at 11 sideways; nearer, in proportion.
TEST_F(SeaEnemies, AnOctopusPushesOffTowardsThePlayerAtMost11Sideways) {
  const OctopusCase cases[] = {{-20, -11}, {3.90625f, 5.5f}, {-3.90625f, -5.5f}, {7.8125f, 11}};
  for (const OctopusCase& c : cases) {
    SCOPED_TRACE(c.dx);
    BuildWater(30, 2);
    Hold({30, 2, 0});
    EnemyControllerBase* e = Float("Octopus", 30 - c.dx, -4);
    Frames(1);
    e->BeginWalk();  // started, wherever the camera is
    bool jumped = false;
    for (int f = 0; f < 10 && !jumped; ++f) {
      Hold({30, 2, 0});
      Frames(1);
      jumped = BodyOf(e)->velocity().y > 15;
    }
    ASSERT_TRUE(jumped) << "below the player, it pushes off at once";
    EXPECT_NEAR(BodyOf(e)->velocity().x, c.speed, 0.3f);
    EXPECT_EQ(ShownBy(e), "sprites/enemies/octopus/rise_0");
    EXPECT_EQ(SpriteOf(e)->flipX, c.speed > 0) << "facing the way it pushes off";
  }
}

TEST_F(SeaEnemies, AnOctopusSinksSlowlyAndPushesOffAgainAfterSinkingAUnitAndAHalf) {
  BuildWater(30, 6);
  EnemyControllerBase* e = Float("Octopus", 32, -4);
  auto* octopus = e->gameObject().GetComponent<EnemyOctopus>();
  Frames(1);
  e->BeginWalk();
  Hold({30, 6, 0});
  ASSERT_TRUE(Until([&] { return BodyOf(e)->velocity().y > 15; }, 0.3));
  EXPECT_FALSE(octopus->CanJump());
  ASSERT_TRUE(Until([&] { return BodyOf(e)->velocity().y < 0; }, 2)) << "the push dies away";
  float top = PosOf(e).y;
  EXPECT_GT(top, -4 + 2) << "it rose";
  Frames(2);
  EXPECT_EQ(ShownBy(e), "sprites/enemies/octopus/sink_0");
  // It sinks, and in the frame it has sunk 1.5625 units it pushes off again (it is still
  // below the player).
  float slowest = 0, lastY = PosOf(e).y;
  for (int f = 0; f < 600 && BodyOf(e)->velocity().y <= 15; ++f) {
    lastY = PosOf(e).y;
    Hold({30, 6, 0});
    Frames(1);
    if (BodyOf(e)->velocity().y > 15) break;
    slowest = std::min(slowest, BodyOf(e)->velocity().y);
    EXPECT_LT(std::fabs(BodyOf(e)->velocity().x), 1e-5f) << "no drift while it sinks";
  }
  ASSERT_GT(BodyOf(e)->velocity().y, 15) << "it pushes off again";
  EXPECT_GT(slowest, -3) << "a slow sink";
  EXPECT_NEAR(top - lastY, 1.5625f, 0.05f);
  EXPECT_EQ(ShownBy(e), "sprites/enemies/octopus/rise_0");
}

}  // namespace
