// The headless runner on maps of the land kinds that move by themselves: a frog, a
// cactus coming up out of the ground and a snowman firing at the player; a spider, a
// patrolling bird, a bee, a vertical bird and two chains.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using testutil::RunGame;
using testutil::RunResult;

const std::string kMap = std::string(GAME_SOURCE_DIR) + "/tests/game/maps/land_enemies.tmx";

bool Heard(const nlohmann::json& j, const char* clip) {
  return std::find(j["sounds"].begin(), j["sounds"].end(), clip) != j["sounds"].end();
}

// The snowman's first ball flies 15 units left along the ground, past the frog and the
// cactus, into the player standing at the start; balls are not counted as enemies.
TEST(RunnerLandEnemies, TheSnowmansBallReachesThePlayerStandingAtTheStart) {
  RunResult early = RunGame("--map " + kMap + " --max-seconds 3");
  ASSERT_EQ(early.exitCode, 0) << early.out;
  auto j = nlohmann::json::parse(early.out);
  EXPECT_FALSE(j["player"]["dead"].get<bool>());
  EXPECT_TRUE(Heard(j, "cannonBallClip")) << "fired in view";
  EXPECT_EQ(j["enemies"], 3) << "the frog, the cactus and the snowman; not the ball";

  RunResult late = RunGame("--map " + kMap + " --max-seconds 4.5");
  ASSERT_EQ(late.exitCode, 0) << late.out;
  j = nlohmann::json::parse(late.out);
  EXPECT_TRUE(j["player"]["dead"].get<bool>());
  EXPECT_EQ(j["kills"], 0);
}

// At the shooting size the player standing at the start shoots the frog, the cactus when
// it is up, and snowballs; the snowman is left standing.
TEST(RunnerLandEnemies, AShootingPlayerKillsTheFrogAndTheCactus) {
  testutil::TempDir dir("runner-land");
  dir.Write("shoot.txt", "wait 0.5\ntap Z 0.1\nwait 1\ntap Z 0.1\nwait 1\ntap Z 0.1\nwait 1\ntap Z 0.1\nwait 1.5\n");
  RunResult r = RunGame("--map " + kMap + " --pref \"PLAYER_STATE=3;1\" --input " + dir / "shoot.txt");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_FALSE(j["player"]["dead"].get<bool>());
  EXPECT_EQ(j["enemies"], 1) << "the snowman is left";
  EXPECT_GE(j["kills"].get<int>(), 2);
  EXPECT_GE(j["score"].get<int>(), 200);
}

const std::string kFliers = std::string(GAME_SOURCE_DIR) + "/tests/game/maps/land_fliers.tmx";

// The bird drawn low 5 units ahead patrols down to the standing player and kills him; a
// player who jumps as it comes lands on it. Chains count as enemies: nothing kills them.
TEST(RunnerLandEnemies, TheLowBirdReachesThePlayerUnlessHeJumpsOntoIt) {
  RunResult waits = RunGame("--map " + kFliers + " --max-seconds 3.5");
  ASSERT_EQ(waits.exitCode, 0) << waits.out;
  auto j = nlohmann::json::parse(waits.out);
  EXPECT_TRUE(j["player"]["dead"].get<bool>());
  EXPECT_EQ(j["enemies"], 6);

  testutil::TempDir dir("runner-fliers");
  dir.Write("jump.txt", "wait 2\ntap Space 0.1\nwait 1.5\n");
  RunResult jumps = RunGame("--map " + kFliers + " --input " + dir / "jump.txt");
  ASSERT_EQ(jumps.exitCode, 0) << jumps.out;
  j = nlohmann::json::parse(jumps.out);
  EXPECT_FALSE(j["player"]["dead"].get<bool>());
  EXPECT_TRUE(Heard(j, "enemyStompClip"));
  EXPECT_EQ(j["kills"], 1);
  EXPECT_EQ(j["enemies"], 5);
  EXPECT_EQ(j["score"], 100);
}

}  // namespace
