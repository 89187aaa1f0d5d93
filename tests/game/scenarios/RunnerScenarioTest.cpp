/*
 * Drives the game as a separate headless process and judges it by its exit code, by the JSON
 * summary on its standard output and by the files it leaves. A typical test builds a command line,
 * hands it to RunGame, asserts the exit code and only then parses the output, because a refused
 * run prints no summary to parse. Scripts, recordings, prefs and pictures made along the way go
 * into a TempDir owned by the test, so two runs share state only where the test passes both the
 * same file. The replay tests read their scripts from the assets folder instead, and one of them
 * adapts to whatever replays it finds there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using testutil::RunGame;
using testutil::RunResult;

// A std::string rather than the bare macro, so that a literal can be joined to it with + on either
// side.
const std::string kSource = GAME_SOURCE_DIR;

// Plays a whole level from a script. No --pref is passed, so the stored values checked at the end
// can only have been written by this run.
TEST(RunnerScenario, LevelOneIsPlayableToTheFlag) {
  RunResult r = RunGame("--level 1 --input " + kSource + "/tests/game/scenarios/level01_to_flag.txt");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["level"], 1);
  EXPECT_FALSE(j["player"]["dead"].get<bool>());
  EXPECT_TRUE(j["player"]["finished"].get<bool>()) << "the flag at x = 196 ends the level";
  // The pole stands 0.75 to the right of where he ends: 196 - 0.75 = 195.25, and anything from
  // 194.95 to 195.55 passes.
  EXPECT_NEAR(j["player"]["x"].get<float>(), 196.0f - 0.75f, 0.3f) << "he slid down the pole";
  EXPECT_EQ(j["panel"], "levelcomplete");
  EXPECT_GE(j["score"].get<int>(), 500) << "the flag bonus";
  EXPECT_GE(j["stars"].get<int>(), 1);
  // The summary's highScore is the best from before the run. It stays 0 even though the finish has
  // already written this run's score to POINTS1.
  EXPECT_EQ(j["highScore"], 0) << "nothing was stored before this run";
  EXPECT_EQ(j["progress"], 100);
  EXPECT_EQ(j["prefs"]["POINTS1"], j["score"]);
  EXPECT_EQ(j["prefs"]["STARS1"], j["stars"]);
  // Unlocking writes two keys: the highest level reached, and a flag for the level that has just
  // opened.
  EXPECT_EQ(j["prefs"]["MAX_UNLOCKED_LVL"], 2);
  EXPECT_EQ(j["prefs"]["UNLOCKED_LEVELS2"], 1);
  EXPECT_LT(j["time"].get<int>(), 400) << "the countdown ran";
  EXPECT_GT(j["cameraX"].get<float>(), 150.0f) << "the camera followed";
  EXPECT_GE(j["mapBoundsMin"].get<float>(), 150.0f) << "the left bound moved right behind the player";
  EXPECT_FALSE(j["sounds"].empty());
}

// One second is too short to finish, so the stars stay 0 and the high score can only be the one
// passed in with --pref.
TEST(RunnerScenario, BeforeTheFinishThereAreNoStarsAndTheStoredBestIsShown) {
  RunResult r = RunGame("--level 1 --max-seconds 1 --pref POINTS1=4321");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["stars"], 0);
  EXPECT_EQ(j["highScore"], 4321);
  // The type is checked apart from the value, because get<int>() would quietly cut a fraction off
  // and hide it.
  EXPECT_TRUE(j["progress"].is_number_integer());
  EXPECT_LT(j["progress"].get<int>(), 5);
}

// The map file supplies the ground and the level number supplies the key names, so a short map can
// stand in for level 5 and the results land in POINTS5, STARS5 and the unlock of level 6.
TEST(RunnerScenario, AFlagOnLevelFiveStoresItsResultsAndUnlocksSix) {
  const std::string map = "--map " + kSource + "/tests/game/maps/short_finish.tmx --level 5";
  testutil::TempDir dir("runner-level5");
  // Two coins, then the checkpoint: the coins are stored there, before any finish.
  dir.Write("to-checkpoint.txt", "press Right\nwait 1.2\n");
  // The / binds tighter than the +, so the file's full path is built first and then appended to
  // the arguments.
  RunResult half = RunGame(map + " --input " + dir / "to-checkpoint.txt");
  ASSERT_EQ(half.exitCode, 0) << half.out;
  auto h = nlohmann::json::parse(half.out);
  EXPECT_TRUE(h["checkpoint"].get<bool>());
  EXPECT_EQ(h["prefs"]["COINS"], 2);
  // POINTS5 is written by a finish, not by a checkpoint. Were it here already, a run given up
  // halfway would count as a result.
  EXPECT_FALSE(h["prefs"].contains("POINTS5"));

  // Waits for the finish itself instead of a fixed time, so the script does not depend on how long
  // the walk to the flag takes.
  dir.Write("to-flag.txt", "press Right\nuntil complete 15\n");
  RunResult r = RunGame(map + " --input " + dir / "to-flag.txt");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["panel"], "levelcomplete");
  EXPECT_EQ(j["score"], 600) << "two coins and the lowest flag bonus";
  EXPECT_EQ(j["stars"], 1);
  auto& prefs = j["prefs"];
  EXPECT_EQ(prefs["POINTS5"], 600);
  EXPECT_EQ(prefs["STARS5"], 1);
  EXPECT_EQ(prefs["MAX_UNLOCKED_LVL"], 6);
  EXPECT_EQ(prefs["UNLOCKED_LEVELS6"], 1);
  EXPECT_EQ(prefs["COINS"], 2);
  // The format is the player's lifes, a semicolon and the level just finished: 1 and 5 here.
  EXPECT_EQ(prefs["PLAYER_STATE"], "1;5");

  // Finished again with less: the best stays, the unlock is written again.
  RunResult again = RunGame(map + " --input " + dir / "to-flag.txt" + " --pref POINTS5=900 --pref STARS5=2");
  auto a = nlohmann::json::parse(again.out);
  // This run earns 600 points and 1 star against a stored 900 and 2. The summary reports the run's
  // own stars, while the stored bests must not go down.
  EXPECT_EQ(a["highScore"], 900);
  EXPECT_EQ(a["stars"], 1) << "the stars this run earned";
  EXPECT_EQ(a["prefs"]["POINTS5"], 900);
  EXPECT_EQ(a["prefs"]["STARS5"], 2);
  // Only the two bests were passed in, so this key can come from nowhere but this run: a finish
  // below the best still unlocks.
  EXPECT_EQ(a["prefs"]["UNLOCKED_LEVELS6"], 1);
}

// Plays a script while recording it, then plays the recording and compares the two summaries. This
// holds only if the game is deterministic and the recorder keeps every input that matters, with
// its timing.
TEST(RunnerScenario, ARecordedRunPlaysBackToTheSameSummary) {
  testutil::TempDir dir("runner-record");
  // Keys, a tap, a click by name and pointer presses, through the finish and the panel.
  // Pointer presses at the start; keys, focus and a click on the panel after the finish.
  dir.Write("attempt.txt", "pointer move 0 0.5 0.5\npointer down 0 0.5 0.5\npointer up 0 0.5 0.5\n");
  std::string attempt;
  {
    std::ifstream f(kSource + "/tests/game/scenarios/level01_to_flag.txt");
    std::ostringstream ss;
    ss << f.rdbuf();
    attempt = ss.str();
  }
  // Write replaces the file, so the pointer lines are read back and put in front. The wait for the
  // finish has to come before the click, because RestartButton belongs to the panel that the
  // finish brings up.
  dir.Write("attempt.txt", dir.Read("attempt.txt") + attempt + "until complete 10\npress Escape\nwait 0.1\nrelease Escape\nbackground\nwait 0.1\nforeground\n" +
                               "click RestartButton\nwait 0.5\n");
  RunResult first = RunGame("--level 1 --input " + dir / "attempt.txt" + " --record " + dir / "recorded.txt");
  ASSERT_EQ(first.exitCode, 0) << first.out;
  ASSERT_TRUE(dir.Exists("recorded.txt"));
  std::string recorded = dir.Read("recorded.txt");
  // One line for each kind of input. The pointer line is sought with five decimals, since the
  // recorder writes 0.5 as 0.50000.
  for (const char* line : {"press Right", "release Escape", "pointer down 0 0.50000 0.50000", "background",
                           "click RestartButton"})
    EXPECT_NE(recorded.find(line), std::string::npos) << line << " is missing from\n" << recorded;
  EXPECT_EQ(recorded.find("until"), std::string::npos) << "a recording holds only what happened";

  RunResult replay = RunGame("--level 1 --input " + dir / "recorded.txt");
  ASSERT_EQ(replay.exitCode, 0) << replay.out;
  // The raw text is compared, not the parsed JSON, so that a change in number formatting or key
  // order shows as well.
  EXPECT_EQ(replay.out, first.out) << "the same summary, bit for bit";
  auto j = nlohmann::json::parse(first.out);
  // The two checks look at different lifetimes: the stored star outlives the restart, while the
  // finished flag belongs to the level that was loaded afresh.
  EXPECT_EQ(j["prefs"]["STARS1"].get<int>(), 1) << "the attempt finished the level, then restarted it";
  EXPECT_FALSE(j["player"]["finished"].get<bool>());
}

// Runs the same four seconds plain, with a picture, and with a picture of another size. If drawing
// advanced the clock or used up random numbers of the game, the summaries would differ.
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
  // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte name,
  // so the width lies at byte 16 and the height at byte 20. The array starts as zeros, so a failed
  // read gives sizes of 0 and fails the checks.
  std::array<unsigned char, 24> head{};
  png.read(reinterpret_cast<char*>(head.data()), head.size());
  // PNG numbers have the highest byte first: 800 is stored as 0, 0, 3, 32, and 3 * 256 + 32 = 800.
  auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  EXPECT_EQ(be32(16), 800) << "the picture's width";
  EXPECT_EQ(be32(20), 600) << "the picture's height";
}

TEST(RunnerScenario, PrefsAreStoredBeforeTheLevelAndReported) {
  testutil::TempDir dir("runner-prefs");
  // PLAYER_STATE is quoted because the shell would otherwise end the command at its semicolon.
  RunResult r = RunGame("--level 1 --max-seconds 1 --prefs-dir " + dir.Path().string() +
                        " --pref COINS=250 --pref 'PLAYER_STATE=3;1' --pref NAME=hello");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  auto j = nlohmann::json::parse(r.out);
  // One second is 60 frames, so the time limit is counted in fixed steps and not by the wall
  // clock.
  EXPECT_EQ(j["frames"], 60);
  EXPECT_EQ(j["prefs"]["COINS"], 250);
  EXPECT_EQ(j["prefs"]["PLAYER_STATE"], "3;1");
  EXPECT_EQ(j["coins"], 250) << "the player read the stored coins";
  // The 3 is the first part of the stored "3;1".
  EXPECT_EQ(j["player"]["lifes"], 3) << "and the carried size";
  EXPECT_TRUE(dir.Exists("progress.json"));
}

TEST(RunnerScenario, ABadRunExitsWithTwoBeforeTheFirstFrame) {
  testutil::TempDir dir("runner-bad");
  dir.Write("noplayer.tmx",
            "<?xml version=\"1.0\"?><map version=\"1.10\" orientation=\"orthogonal\" width=\"10\" height=\"16\" "
            "tilewidth=\"64\" tileheight=\"64\"><objectgroup name=\"physics\"/></map>");
  dir.Write("broken.tmx", "<map");
  dir.Write("bad-input.txt", "wait 1\njump\n");
  // The literals that stand alone are wrapped in std::string because the list needs a single
  // element type. In the input script only the second line is wrong, so a good first line must not
  // be enough to get a summary printed.
  for (const std::string& args :
       {std::string("--level 77"), "--map " + dir / "noplayer.tmx", "--map " + dir / "broken.tmx",
        "--map " + dir / "missing.tmx", "--level 1 --input " + dir / "bad-input.txt",
        std::string("--level 1 --input /nonexistent/input.txt"), std::string("--level x"),
        std::string("--frobnicate"), std::string("--level 1 --size 800by600"),
        std::string("--level 1 --set renderer=fast")}) {
    RunResult r = RunGame(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_TRUE(r.out.empty()) << args << ": " << r.out;
  }
}

// Level 1's map is played under the number 30. The number, not the map, decides the level reported
// and the music.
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
  // With rows one unit high, a floor 14 rows down at y = -6 puts the top edge of the map at y = 8.
  EXPECT_NEAR(j["player"]["y"].get<float>(), -6.0f, 0.1f) << "he stands on the floor's top, 14 rows down";
  RunResult offset = RunGame("--map " + maps + "offsets.tmx --max-seconds 1");
  ASSERT_EQ(offset.exitCode, 0) << offset.out;
  EXPECT_EQ(nlohmann::json::parse(offset.out)["player"]["x"], 5.0f) << "his layer's offset moves him";
  // These must stop the run with exit code 2 and no summary, rather than play as something other
  // than what was drawn.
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
  // Checked first, because a game that never started would leave the folder empty too, and the
  // check after it would pass for the wrong reason.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_TRUE(std::filesystem::is_empty(tmp.Path())) << "the prefs folder of the run is removed at its end";
}

}  // namespace

namespace {

/// Every replay of assets/maps/replays, as (level, file), in level order.
std::vector<std::pair<int, std::string>> Replays() {
  std::vector<std::pair<int, std::string>> out;
  // With an error code the iterator does not throw when the folder cannot be opened. The list is
  // then empty, and the caller skips its test.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(kSource + "/assets/maps/replays", ec)) {
    std::string name = e.path().filename().string();
    int level = 0;
    // sscanf reports success as soon as the number is read, whatever follows it, so the ending is
    // compared apart: level12.bak yields 12 but is turned away. %d reads decimal, so level08.txt
    // is level 8.
    if (std::sscanf(name.c_str(), "level%d.txt", &level) == 1 && level > 0 && name == e.path().stem().string() + ".txt")
      out.emplace_back(level, e.path().string());
  }
  // A directory is listed in no fixed order. Sorting by the number first puts level 10 after level
  // 9.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(LevelReplays, EveryReplayFinishesItsLevelFromAFreshStartWithThreeStars) {
  auto replays = Replays();
  if (replays.empty()) GTEST_SKIP() << "no replays in assets/maps/replays";
  for (const auto& [level, file] : replays) {
    std::string lv = std::to_string(level);
    RunResult r = RunGame("--level " + lv + " --input " + file);
    // An exit code other than 0 ends the whole test, as there is no summary to read. The checks
    // further down only record a failure, so one bad replay does not hide the levels after it.
    ASSERT_EQ(r.exitCode, 0) << "level " << lv << ": the runner failed";
    auto j = nlohmann::json::parse(r.out);
    auto& p = j["player"];
    std::ostringstream far;
    // Put together before the checks, so that whichever one fails tells how far the replay got.
    far << "level " << lv << " (" << file << "): got to x = " << p["x"].get<float>() << ", y = " << p["y"].get<float>()
        << ", progress " << j["progress"].dump() << " %, score " << j["score"] << " of " << j["maxScore"] << ", "
        << (p["dead"].get<bool>() ? "dead" : "alive") << ", panel " << j["panel"] << ", stars " << j["stars"];
    EXPECT_TRUE(p["finished"].get<bool>()) << far.str();
    EXPECT_EQ(j["panel"], "levelcomplete") << far.str();
    EXPECT_EQ(j["stars"], 3) << far.str();
    EXPECT_EQ(j["highScore"], 0) << far.str();
    auto& prefs = j["prefs"];
    EXPECT_EQ(prefs["POINTS" + lv], j["score"]) << far.str();
    EXPECT_EQ(prefs["STARS" + lv], 3) << far.str();
    // The key names the following level: finishing level 3 sets UNLOCKED_LEVELS4.
    EXPECT_EQ(prefs["UNLOCKED_LEVELS" + std::to_string(level + 1)], 1) << far.str();
    EXPECT_EQ(prefs["COINS"], j["coins"]) << far.str();
    // With 3 lifes at the end of level 2 this is "3;2".
    EXPECT_EQ(prefs["PLAYER_STATE"], std::to_string(p["lifes"].get<int>()) + ";" + lv) << far.str();
  }
}

// The replays of the first three levels go down the pipe, up to the clouds and into the
// flooded room, and come back to finish.
TEST(LevelReplays, TheFirstLevelsReplaysPassThroughTheirBonusAreas) {
  for (int level : {1, 2, 3}) {
    std::string lv = std::to_string(level);
    // The zero is part of the literal, so this path works for one-digit levels only.
    RunResult r = RunGame("--level " + lv + " --input " + kSource + "/assets/maps/replays/level0" + lv + ".txt");
    ASSERT_EQ(r.exitCode, 0) << "level " << lv;
    auto j = nlohmann::json::parse(r.out);
    // One visit and a return to the main area are checked together: the count alone would also
    // pass for a player still inside the bonus area.
    EXPECT_EQ(j["bonusVisits"], 1) << "level " << lv;
    EXPECT_EQ(j["area"], "main") << "level " << lv;
    EXPECT_TRUE(j["player"]["finished"].get<bool>()) << "level " << lv;
  }
}

}  // namespace
