#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using testutil::RunGame;
using testutil::RunResult;

const std::string kSource = GAME_SOURCE_DIR;

TEST(RunnerScenario, LevelOneIsPlayableToTheFlag) {
  RunResult r = RunGame("--level 1 --input " + kSource + "/tests/game/scenarios/level01_to_flag.txt");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["level"], 1);
  EXPECT_GE(j["player"]["x"].get<float>(), 196.0f) << "the finish flag stands at x = 196";
  EXPECT_FALSE(j["player"]["dead"].get<bool>());
  EXPECT_EQ(j["panel"], "none");
  EXPECT_EQ(j["music"], "MainMusic");
  EXPECT_LT(j["time"].get<int>(), 400) << "the countdown runs";
  EXPECT_GT(j["cameraX"].get<float>(), 150.0f) << "the camera followed";
  EXPECT_GE(j["mapBoundsMin"].get<float>(), 150.0f) << "the left bound moved right behind the player";
  EXPECT_FALSE(j["sounds"].empty());
}

TEST(RunnerScenario, DrawingAScreenshotChangesNothingInTheGame) {
  testutil::TempDir dir("runner-shot");
  const std::string run =
      "--level 1 --max-seconds 4 --input " + kSource + "/tests/game/scenarios/level01_to_flag.txt";
  RunResult plain = RunGame(run);
  RunResult drawn = RunGame(run + " --screenshot " + dir / "shot.png");
  ASSERT_EQ(plain.exitCode, 0);
  ASSERT_EQ(drawn.exitCode, 0);
  EXPECT_EQ(plain.out, drawn.out) << "the same summary, bit for bit";
  EXPECT_TRUE(dir.Exists("shot.png"));
  // Another window size draws a picture of that size and plays the same game.
  RunResult small = RunGame(run + " --size 800x600 --screenshot " + dir / "small.png");
  ASSERT_EQ(small.exitCode, 0);
  EXPECT_EQ(plain.out, small.out) << "the summary does not depend on the window size";
  std::ifstream png(dir / "small.png", std::ios::binary);
  std::array<unsigned char, 24> head{};
  png.read(reinterpret_cast<char*>(head.data()), head.size());
  auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  EXPECT_EQ(be32(16), 800) << "the picture's width";
  EXPECT_EQ(be32(20), 600) << "the picture's height";
}

TEST(RunnerScenario, PrefsAreStoredBeforeTheLevelAndReported) {
  testutil::TempDir dir("runner-prefs");
  RunResult r = RunGame("--level 1 --max-seconds 1 --prefs-dir " + dir.Path().string() +
                        " --pref COINS=250 --pref 'PLAYER_STATE=3;1' --pref NAME=hello");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["frames"], 60);
  EXPECT_EQ(j["prefs"]["COINS"], 250);
  EXPECT_EQ(j["prefs"]["PLAYER_STATE"], "3;1");
  EXPECT_EQ(j["coins"], 250) << "the player read the stored coins";
  EXPECT_EQ(j["player"]["lifes"], 3) << "and the carried size";
  EXPECT_TRUE(dir.Exists("prefs.json"));
}

TEST(RunnerScenario, ABadRunExitsWithTwoBeforeTheFirstFrame) {
  testutil::TempDir dir("runner-bad");
  dir.Write("noplayer.tmx",
            "<?xml version=\"1.0\"?><map version=\"1.10\" orientation=\"orthogonal\" width=\"10\" height=\"16\" "
            "tilewidth=\"64\" tileheight=\"64\"><objectgroup name=\"physics\"/></map>");
  dir.Write("broken.tmx", "<map");
  dir.Write("bad-input.txt", "wait 1\njump\n");
  for (const std::string& args :
       {std::string("--level 77"), "--map " + dir / "noplayer.tmx", "--map " + dir / "broken.tmx",
        "--map " + dir / "missing.tmx", "--level 1 --input " + dir / "bad-input.txt",
        std::string("--level 1 --input /nonexistent/input.txt"), std::string("--level x"),
        std::string("--frobnicate"), std::string("--level 1 --size 800by600")}) {
    RunResult r = RunGame(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_TRUE(r.out.empty()) << args << ": " << r.out;
  }
}

TEST(RunnerScenario, AMapPlaysAsTheLevelItIsGiven) {
  RunResult r = RunGame("--level 30 --map " + kSource + "/assets/maps/level01.tmx --max-seconds 2");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["level"], 30);
  EXPECT_EQ(j["music"], "CastleMusic") << "level 30 is a castle level";
}

TEST(RunnerScenario, EditorMapsPlayAsDrawnOrAreRefused) {
  const std::string maps = kSource + "/tests/game/maps/tiled/";
  // The floor is turned half a turn about its stored corner: it lies under the player.
  RunResult turned = RunGame("--map " + maps + "rotations.tmx --max-seconds 1");
  ASSERT_EQ(turned.exitCode, 0) << turned.out;
  auto j = nlohmann::json::parse(turned.out);
  EXPECT_FALSE(j["player"]["dead"].get<bool>());
  EXPECT_NEAR(j["player"]["y"].get<float>(), -6.0f, 0.1f) << "he stands on the floor's top, 14 rows down";
  RunResult offset = RunGame("--map " + maps + "offsets.tmx --max-seconds 1");
  ASSERT_EQ(offset.exitCode, 0) << offset.out;
  EXPECT_EQ(nlohmann::json::parse(offset.out)["player"]["x"], 5.0f) << "his layer's offset moves him";
  for (const char* refused : {"rotated45.tmx", "polygon.tmx", "json_map.tmj", "missing_picture.tmx"}) {
    RunResult r = RunGame("--map " + maps + refused + " --max-seconds 1");
    EXPECT_EQ(r.exitCode, 2) << refused;
    EXPECT_TRUE(r.out.empty()) << refused;
  }
}

TEST(RunnerScenario, AHeadlessRunLeavesNoTemporaryPrefsFolderBehind) {
  testutil::TempDir tmp("runner-tmpdir");
  // Given no --prefs-dir, the run makes its own prefs folder under TMPDIR.
  const std::string cmd = "TMPDIR=" + tmp.Path().string() + " " + std::string(GAME_BINARY_DIR) +
                          "/game/game --headless --level 1 --max-seconds 1 --pref COINS=5 >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_TRUE(std::filesystem::is_empty(tmp.Path())) << "the prefs folder of the run is removed at its end";
}

}  // namespace
