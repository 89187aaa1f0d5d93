// The headless runner on maps with the hazards, a ghost and a stone, and the sea kinds,
// placed by the enemies layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/GameRun.h"

namespace {

using testutil::RunGame;
using testutil::RunResult;

const std::string kSource = GAME_SOURCE_DIR;

bool Heard(const nlohmann::json& j, const char* clip) {
  return std::find(j["sounds"].begin(), j["sounds"].end(), clip) != j["sounds"].end();
}

// The stone drops out of the level at once; the ghost dives to the standing player and
// its sweep to the left kills him on its way out. Ghost and stone are worth 100 each.
TEST(RunnerScenario, AGhostAndAStonePlacedByTheMap) {
  const std::string map = "--map " + kSource + "/tests/game/maps/hazards.tmx";
  RunResult early = RunGame(map + " --max-seconds 2");
  ASSERT_EQ(early.exitCode, 0) << early.out;
  auto j = nlohmann::json::parse(early.out);
  EXPECT_TRUE(j["errors"].empty());
  EXPECT_EQ(j["maxScore"], 200) << "the ghost and the stone; the saw, fireball and falling block score nothing";
  EXPECT_EQ(j["enemies"], 4) << "the stone has left the level";
  EXPECT_TRUE(Heard(j, "enemyStoneClip"));
  EXPECT_TRUE(Heard(j, "ghostClip")) << "the sweep has begun";
  EXPECT_FALSE(j["player"]["dead"].get<bool>());

  RunResult late = RunGame(map + " --max-seconds 7");
  ASSERT_EQ(late.exitCode, 0) << late.out;
  j = nlohmann::json::parse(late.out);
  EXPECT_TRUE(j["player"]["dead"].get<bool>()) << "the ghost's sweep";
  EXPECT_EQ(j["enemies"], 3) << "the ghost is gone";
  EXPECT_EQ(j["kills"], 0);
}

// On dry land the sea kinds still act: the flying fish beside the player leaps at him
// again after its rest, and the sea fish swims left until it is gone, 4 units from the
// left end of a level without a bonus area, before it reaches him.
TEST(RunnerScenario, TheSeaKindsPlacedByTheMap) {
  const std::string map = "--map " + kSource + "/tests/game/maps/sea_kinds.tmx";
  RunResult r = RunGame(map + " --max-seconds 10");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_TRUE(j["errors"].empty());
  EXPECT_EQ(j["maxScore"], 400);
  EXPECT_EQ(std::count(j["sounds"].begin(), j["sounds"].end(), "flyingFishClip"), 2);
  EXPECT_EQ(j["enemies"], 3) << "the sea fish has swum out";
  EXPECT_EQ(j["kills"], 0);
  EXPECT_FALSE(j["player"]["dead"].get<bool>());
}

}  // namespace
