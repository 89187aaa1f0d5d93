// The headless runner on a map with blocks: a coin block struck from below.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/GameRun.h"

namespace {

using testutil::RunGame;
using testutil::RunResult;

const std::string kSource = GAME_SOURCE_DIR;

TEST(RunnerScenario, ACoinBlockStruckFromBelowGivesItsCoinAndCountsInBlocks) {
  RunResult r = RunGame("--map " + kSource + "/tests/game/maps/vocabulary.tmx --input " + kSource +
                        "/tests/game/scenarios/vocabulary_coin_block.txt");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["blocks"], 1);
  EXPECT_EQ(j["coins"], 3) << "two loose coins on the way and the block's";
  EXPECT_EQ(j["score"], 150);
  EXPECT_FALSE(j["player"]["dead"].get<bool>());
}

}  // namespace
