// Moving platforms in the real level scene, built from fixture maps: the start near the
// view, the turns, the paths they keep, carrying the player, and the dropping platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/objects/MovingPlatforms.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "tests/support/GameRun.h"
#include "tests/support/LevelScene.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

const std::string kMaps = std::string(GAME_SOURCE_DIR) + "/tests/game/maps";

class PlatformLevel : public testutil::LevelScene {
 protected:
  static float VelY(GameObject* go) { return go->GetComponent<engine::Rigidbody2D>()->velocity().y; }
  static bool FeetOn(GameObject* go) { return go->GetComponent<PlatformSurface>()->feetOn(); }
};

// A player standing still on a horizontal platform is carried over the pit by exactly the
// platform's movement, to the far side, where he can walk off onto the ground.
TEST_F(PlatformLevel, AHorizontalPlatformCarriesTheStandingPlayerOverThePit) {
  Load("platform_carry.tmx");
  engine::Handle<GameObject> platform = First("HorizontalPlatform(Clone)");
  ASSERT_TRUE(platform.get());
  auto* m = platform->GetComponent<MovingPlatformHorizontal>();
  EXPECT_EQ(m->distance, 24);
  ASSERT_TRUE(Until([&] { return FeetOn(platform.get()); }, 0.5)) << "he starts on it";
  const float offset = PlayerPos().x - Pos(platform.get()).x;
  float speed = 0, right = 0;
  ASSERT_TRUE(Until(
      [&] {
        speed = std::max(speed, std::fabs(platform->GetComponent<engine::Rigidbody2D>()->velocity().x));
        right = std::max(right, Pos(platform.get()).x);
        EXPECT_NEAR(PlayerPos().x - Pos(platform.get()).x, offset, 1e-3) << "at " << Now() << " s";
        EXPECT_NEAR(PlayerPos().y, -6, 0.05) << "standing on it at " << Now() << " s";
        return !m->goRight;
      },
      6))
      << "it turns";
  // It turns on the first step at x >= its start + distance (the frame shows the step after).
  EXPECT_GE(right, 5 + 24);
  EXPECT_LT(right, 5 + 24 + 0.2f);
  EXPECT_GE(speed, 6);
  EXPECT_LE(speed, 8);
  EXPECT_GT(PlayerPos().x, 30) << "over the far ground";

  app->input().QueueKey(engine::Key::Right, true);
  Seconds(0.4);
  app->input().QueueKey(engine::Key::Right, false);
  Seconds(0.5);
  EXPECT_FALSE(gm.playerController->GetDead());
  EXPECT_NEAR(PlayerPos().y, -7, 0.05) << "on the far ground";
  EXPECT_GT(PlayerPos().x, 31);
  // Back at its start it turns again.
  float left = 100;
  ASSERT_TRUE(Until(
      [&] {
        left = std::min(left, Pos(platform.get()).x);
        return m->goRight;
      },
      6));
  EXPECT_LE(left, 5);
  EXPECT_GT(left, 5 - 0.2f);
}

// A dropping platform falls 0.05 s after the feet first touch it, and once it is below
// y = -14 it is gone.
TEST_F(PlatformLevel, AGravityPlatformFallsJustAfterTheFeetTouchItAndGoesBelowTheLevel) {
  Load("platforms.tmx");
  engine::Handle<GameObject> platform = First("GravityPlatform(Clone)");
  ASSERT_TRUE(platform.get());
  auto* drop = platform->GetComponent<Platform_Gravity>();
  auto* rb = platform->GetComponent<engine::Rigidbody2D>();
  Seconds(0.5);
  EXPECT_EQ(rb->bodyType(), engine::BodyType2D::Kinematic) << "it rests until stepped on";
  EXPECT_EQ(Pos(platform.get()).y, 8 - 11);

  PutPlayer({11.5f, -2.5f});
  ASSERT_TRUE(Until([&] { return FeetOn(platform.get()); }, 1));
  const double touched = Now();
  ASSERT_TRUE(Until([&] { return drop->falling(); }, 1));
  EXPECT_GE(Now() - touched, 0.05 - 1.0 / 60);
  EXPECT_LE(Now() - touched, 0.05 + 1.0 / 60 + 0.02);
  EXPECT_EQ(rb->bodyType(), engine::BodyType2D::Dynamic);

  // It lies on the ground now: lift it over the bottom of the level and let it fall.
  platform->transform().SetPosition({11, -10, 0});
  PutPlayer({3, -7});
  float lastY = 0;
  ASSERT_TRUE(Until(
      [&] {
        if (GameObject* p = platform.get(); p && !p->isDestroyPending()) {
          lastY = Pos(p).y;
          return false;
        }
        return true;
      },
      3))
      << "removed";
  // Seen above -14 on its last frame, and gone in the frame that took it below.
  EXPECT_GT(lastY, -14);
  EXPECT_LT(lastY, -13.6f) << "not removed before";
}

// A vertical platform rises to y = 7 and turns there; the player riding it follows it down
// at once instead of floating off; at the bottom it turns at its start height.
TEST_F(PlatformLevel, AVerticalPlatformTurnsAtSevenAndTakesThePlayerDown) {
  Load("platforms.tmx");
  engine::Handle<GameObject> platform = First("VerticalPlatform(Clone)");
  ASSERT_TRUE(platform.get());
  auto* m = platform->GetComponent<MovingPlatformVertical>();
  const float start = 8 - 13;
  PutPlayer({21.5f, start + 0.5f});
  ASSERT_TRUE(Until([&] { return FeetOn(platform.get()); }, 0.5));
  float top = -100;
  ASSERT_TRUE(Until(
      [&] {
        top = std::max(top, Pos(platform.get()).y);
        return !m->goUp;
      },
      3));
  EXPECT_GE(top, MovingPlatformVertical::kTopTurn);
  EXPECT_LT(top, MovingPlatformVertical::kTopTurn + 0.2f);
  EXPECT_LT(VelY(platform.get()), -6);
  EXPECT_NEAR(PlayerBody().velocity().y, VelY(platform.get()), 1.0) << "he goes down with it";
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    EXPECT_TRUE(FeetOn(platform.get())) << "still on it " << i << " frames after the turn";
  }
  float bottom = 100;
  ASSERT_TRUE(Until(
      [&] {
        bottom = std::min(bottom, Pos(platform.get()).y);
        return m->goUp;
      },
      3));
  EXPECT_LE(bottom, start);
  EXPECT_GT(bottom, start - 0.2f);
  EXPECT_FALSE(gm.playerController->GetDead());
}

// The zig-zag, the column and the circling group keep to their paths over many cycles.
TEST_F(PlatformLevel, TheGroupsAndTheZigZagKeepTheirPaths) {
  Load("platforms.tmx");
  GameObject* zig = First("ZigZagPlatform(Clone)");
  GameObject* column = First("VerticalMultiplePlatform(Clone)");
  GameObject* quad = First("QuadPlatform(Clone)");
  ASSERT_TRUE(zig && column && quad);

  // The column stands from y = 14 down, 7.8 apart, until the camera comes within a view width.
  std::vector<GameObject*> subs;
  for (int i = 0; i < 4; ++i) subs.push_back(column->FindChild("Platform" + std::to_string(i)));
  const float heights[4] = {14, 6.2f, -1.6f, -9.4f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(Pos(subs[i]).y, heights[i], 1e-4) << i;
  Seconds(1);
  EXPECT_NEAR(Pos(subs[0]).y, 14, 1e-4) << "it waits out of view";

  // The zig-zag starts at once, half its width left of where the map puts it.
  const float zx = 32 - 2, zy = 8 - 12;
  PutPlayer({60, -7});  // the camera goes along, and the column and the group start
  float minX = 100, maxX = -100, minY = 100, maxY = -100;
  std::vector<int> passedTop(4, 0), stage(4, 0);
  for (int f = 0; f < 60 * 20; ++f) {
    Frames(1);
    Vec3 z = Pos(zig);
    minX = std::min(minX, z.x), maxX = std::max(maxX, z.x);
    minY = std::min(minY, z.y), maxY = std::max(maxY, z.y);
    std::vector<float> ys;
    for (GameObject* s : subs) ys.push_back(Pos(s).y);
    std::sort(ys.begin(), ys.end());
    for (int i = 1; i < 4; ++i) ASSERT_NEAR(ys[i] - ys[i - 1], 7.8f, 0.01f) << "at " << Now() << " s";
    ASSERT_GT(ys[0], -14.2f);
    for (int i = 0; i < 4; ++i) {
      Vec3 local = quad->FindChild("Platform" + std::to_string(i))->transform().localPosition();
      ASSERT_LE(std::fabs(local.x) + std::fabs(local.y) / 2, 6.25f + 0.2f) << i << " stays on its loop";
      ASSERT_LE(std::fabs(local.y), 6.25f + 0.2f);
      int now = quad->FindChild("Platform" + std::to_string(i))->GetComponent<Moving_Platform_Big>()->stage();
      if (now == 2 && stage[i] == 1) ++passedTop[i];  // the corner at the top, (0, 6.25)
      stage[i] = now;
    }
    PutPlayer({60, -7});
  }
  // Within a step or two of travel of its two columns after 20 s: it does not drift.
  EXPECT_NEAR(minX, zx, 0.25f);
  EXPECT_NEAR(maxX, zx + 4, 0.25f) << "snapped to its two columns";
  EXPECT_NEAR(minY, zy, 0.25f) << "it turns up again at its start height";
  EXPECT_NEAR(maxY, zy + 16, 0.25f) << "four legs of 4 up";
  for (int i = 0; i < 4; ++i) EXPECT_GE(passedTop[i], 2) << "platform " << i << " passes the top of its loop";
  EXPECT_LT(Pos(subs[0]).y, 14) << "the column came down";
}

// The circling group hands its downward speed to a player riding over the top of the loop.
TEST_F(PlatformLevel, ARiderOverTheTopOfTheLoopGoesDownWithThePlatform) {
  Load("platforms.tmx");
  GameObject* quad = First("QuadPlatform(Clone)");
  ASSERT_TRUE(quad);
  GameObject* p0 = quad->FindChild("Platform0");
  auto* big = p0->GetComponent<Moving_Platform_Big>();
  Vec3 at = Pos(p0);
  PutPlayer({at.x, at.y + 0.1f});
  ASSERT_TRUE(Until([&] { return big->stage() == 2; }, 3)) << "over the top";
  EXPECT_NEAR(p0->transform().localPosition().y, 6.25f, 0.1f) << "snapped there a step ago";
  EXPECT_NEAR(PlayerBody().velocity().y, -7.0f / 3, 0.7f);
  Frames(10);
  EXPECT_TRUE(FeetOn(p0));
  EXPECT_FALSE(gm.playerController->GetDead());
}

// The motor plank turns about its middle at its motor's speed and stays where it is.
TEST_F(PlatformLevel, TheMotorPlankTurnsAboutItsMiddle) {
  Load("platforms.tmx");
  GameObject* plank = First("JointPlatform(Clone)");
  ASSERT_TRUE(plank);
  EXPECT_TRUE(plank->GetComponent<engine::HingeJoint2D>()->pinned());
  auto* rb = plank->GetComponent<engine::Rigidbody2D>();
  Seconds(1);
  float before = rb->rotation();
  Seconds(1);
  EXPECT_NEAR(rb->rotation() - before, -60, 3) << "clockwise, 60 degrees a second";
  EXPECT_NEAR(Pos(plank).x, 95, 1e-3);
  EXPECT_NEAR(Pos(plank).y, 8 - 10, 1e-3);
}

// The summary names the platform the player stands on.
TEST(PlatformRunner, TheSummaryNamesThePlatformUnderThePlayer) {
  const std::string maps = kMaps + "/";
  auto platformAt = [&](const std::string& map, const char* seconds) {
    testutil::RunResult r = testutil::RunGame("--map " + maps + map + " --max-seconds " + seconds);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    auto j = nlohmann::json::parse(r.out);
    return j["player"]["platform"].get<std::string>();
  };
  EXPECT_EQ(platformAt("platform_carry.tmx", "2"), "platform_horizontal");
  EXPECT_EQ(platformAt("platforms.tmx", "1"), "") << "on the ground";
}

}  // namespace
