#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/level/LevelLint.h"
#include "game/level/MapVocabulary.h"
#include "tests/support/GameRun.h"

namespace {

const std::string kSource = GAME_SOURCE_DIR;
const std::string kAssets = kSource + "/assets";

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The editor's vocabulary is written from the game's: a kind added to the game and not to
// the Tiled project (or the other way round) fails here until the project is written again.
TEST(TiledProject, MatchesTheGamesVocabulary) {
  testutil::RunResult r = testutil::detail::RunShell("python3 " + kSource + "/tools/levels/tiled_project.py --check " +
                                                     GAME_BINARY_DIR + "/game/game 2>&1");
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

// The designer's page names every word a map can use.
TEST(TiledProject, DesignersPageNamesEveryWord) {
  const std::string page = Read(kSource + "/docs/levels.md");
  ASSERT_FALSE(page.empty());
  const nlohmann::json v = nlohmann::json::parse(MapVocabulary::Json());
  std::vector<std::string> words;
  for (const auto& l : v["layers"]) words.push_back(l["name"]);
  for (const auto& k : v["enemyKinds"]) words.push_back(k["name"]);
  for (const auto& p : v["prizes"]) words.push_back(p["name"]);
  for (const auto& r : v["bonusRoles"]) words.push_back(r);
  for (const auto& k : v["bonusKinds"]) words.push_back(k);
  words.push_back(v["boss"]["kind"]);
  for (const std::string& w : words) EXPECT_NE(page.find("\"" + w + "\""), std::string::npos) << w;
}

// Objects placed from the object tile set carry what the game reads: each tile's layer
// class and properties, so a snail tile on "enemies" is a snail.
TEST(TiledProject, ObjectTilesBuildAsTheirPictures) {
  LevelLintReport r = LintLevel(kSource + "/tests/game/maps/tiled/object_tiles.tmx", kAssets, "");
  EXPECT_TRUE(r.ok()) << FormatLintReport(r);
  // A snail 100, a diamond block 350, a coin 50, a coin brick 500 and the finish 2500.
  EXPECT_EQ(r.maxScore, 100 + 350 + 50 + 500 + 2500);

  LevelLintReport wrong = LintLevel(kSource + "/tests/game/maps/lint/tile_on_wrong_layer.tmx", kAssets, "");
  ASSERT_EQ(wrong.errors.size(), 2u) << FormatLintReport(wrong);
  EXPECT_NE(wrong.errors[0].find("is a \"enemies\" object (its class), placed on layer \"coins\""), std::string::npos)
      << wrong.errors[0];
  EXPECT_NE(wrong.errors[1].find("property \"1\" is not read on this layer"), std::string::npos) << wrong.errors[1];
}

}  // namespace
