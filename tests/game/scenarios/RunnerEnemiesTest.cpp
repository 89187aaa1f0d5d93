// The headless runner on small maps with enemies: deaths, stomps and the summary's
// enemy fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using testutil::RunGame;
using testutil::RunResult;

const std::string kSource = GAME_SOURCE_DIR;

// A snail walking into the standing player kills him; a player dropped onto a snail
// stomps it into its shell and bounces.
TEST(RunnerScenario, ASnailWalkingIntoThePlayerKillsHimOneDroppedOnIsStomped) {
  RunResult walks = RunGame("--map " + kSource + "/tests/game/maps/snail_walks_in.tmx --max-seconds 8");
  ASSERT_EQ(walks.exitCode, 0) << walks.out;
  auto j = nlohmann::json::parse(walks.out);
  EXPECT_TRUE(j["player"]["dead"].get<bool>());
  EXPECT_EQ(j["player"]["size"], 0) << "the death sequence set it";
  EXPECT_EQ(j["enemies"], 1);
  EXPECT_EQ(j["kills"], 0);

  RunResult dropped = RunGame("--map " + kSource + "/tests/game/maps/snail_dropped_on.tmx --max-seconds 0.7");
  ASSERT_EQ(dropped.exitCode, 0) << dropped.out;
  j = nlohmann::json::parse(dropped.out);
  EXPECT_FALSE(j["player"]["dead"].get<bool>());
  EXPECT_EQ(j["player"]["size"], 1);
  EXPECT_NE(std::find(j["sounds"].begin(), j["sounds"].end(), "enemyStompClip"), j["sounds"].end());
  EXPECT_EQ(j["enemies"], 1) << "stunned in its shell, not dead";
  EXPECT_FALSE(j["checkpoint"].get<bool>());
}

}  // namespace

namespace {

TEST(RunnerScenario, LevelOnesCheckpointIsReachedAndSavesTheCoins) {
  RunResult r = RunGame("--level 1 --input " + kSource + "/tests/game/scenarios/level01_to_flag.txt");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_TRUE(j["checkpoint"].get<bool>()) << "it stands at x = 100";
  ASSERT_TRUE(j["prefs"].contains("COINS")) << "the coins are saved when it is reached";
  EXPECT_GE(j["coins"].get<int>(), j["prefs"]["COINS"].get<int>());
  EXPECT_GT(j["prefs"]["COINS"].get<int>(), 0);
  EXPECT_EQ(j["enemies"], 0);
  EXPECT_EQ(j["player"]["size"], 1);
}

// A held jump takes the player some seven tiles over the little flag; passing it that
// high counts as much as walking through it.
TEST(RunnerScenario, ACheckpointPassedHighInAJumpIsTaken) {
  testutil::TempDir dir("runner-checkpoint");
  dir.Write("over.txt", "press Right\nwait 0.8\npress Space\nwait 0.7\n");
  RunResult r = RunGame("--map " + kSource + "/tests/game/maps/checkpoint_jump.tmx --input " + dir / "over.txt");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto j = nlohmann::json::parse(r.out);
  ASSERT_GT(j["player"]["y"].get<float>(), 0) << "still high in the jump, past the flag at x = 16";
  ASSERT_GT(j["player"]["x"].get<float>(), 17);
  EXPECT_TRUE(j["checkpoint"].get<bool>());
}

}  // namespace

namespace {

// At the stored shooting size the player shoots the snail walking at him; the weapons
// are free from the first check on, and their counters are untouched.
TEST(RunnerScenario, AShootingPlayerShootsTheSnailWalkingAtHim) {
  testutil::TempDir dir("runner-shoot");
  dir.Write("shoot.txt", "wait 0.5\ntap Z 0.1\nwait 2.5\n");
  RunResult r = RunGame("--map " + kSource + "/tests/game/maps/snail_walks_in.tmx --pref \"PLAYER_STATE=3;1\" --input " +
                        dir / "shoot.txt");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_FALSE(j["player"]["dead"].get<bool>());
  EXPECT_EQ(j["player"]["size"], 3);
  EXPECT_EQ(j["kills"], 1);
  EXPECT_NE(std::find(j["sounds"].begin(), j["sounds"].end(), "shotClip"), j["sounds"].end());
  EXPECT_EQ(j["weapons"], nlohmann::json({{"laser", 3}, {"bomb", 3}, {"flame", 3}, {"unlimited", true}}));

  RunResult small = RunGame("--map " + kSource + "/tests/game/maps/snail_walks_in.tmx --max-seconds 2.5");
  j = nlohmann::json::parse(small.out);
  EXPECT_FALSE(j["weapons"]["unlimited"].get<bool>()) << "the small player cannot shoot";
}

}  // namespace
