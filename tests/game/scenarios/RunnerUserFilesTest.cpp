// Where the game keeps the player's files when run from the command line: --prefs-dir
// holds the settings and the progress apart, and takes in an earlier single file; a
// headless run without it touches none of the desktop's folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;
using testutil::RunGameKeepingStderr;
using testutil::TempDir;

const std::string kReplay = std::string(GAME_SOURCE_DIR) + "/assets/maps/replays/level01.txt";

TEST(RunnerUserFiles, APrefsDirKeepsSettingsAndProgressApartAndTakesInTheEarlierFile) {
  TempDir dir("runner-user-files");
  dir.Write("prefs.json", R"({"SOUND_ENABLED": 1, "SPEEDRUN_TIMER": 1, "RATE_WAS_DONE": 1, "COINS": 250,
                              "POINTS1": 1, "MAX_UNLOCKED_LVL": 3, "UNLOCKED_LEVELS3": 1, "PLAYER_STATE": "2;2"})");
  const auto r = RunGameKeepingStderr("--level 1 --input " + kReplay + " --prefs-dir " + dir.Path().string());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json summary = json::parse(r.out);
  ASSERT_TRUE(summary["player"]["finished"]) << r.out;

  EXPECT_FALSE(dir.Exists("prefs.json")) << "moved into the two files";
  const json settings = json::parse(dir.Read("settings.json"));
  const json progress = json::parse(dir.Read("progress.json"));
  EXPECT_EQ(settings, json({{"SOUND_ENABLED", 1}, {"SPEEDRUN_TIMER", 1}, {"RATE_WAS_DONE", 1}}));
  // Kept from the earlier file, and what finishing level 1 wrote.
  EXPECT_EQ(progress.value("MAX_UNLOCKED_LVL", 0), 3);
  EXPECT_EQ(progress.value("UNLOCKED_LEVELS3", 0), 1);
  EXPECT_EQ(progress.value("UNLOCKED_LEVELS2", 0), 1);
  EXPECT_GT(progress.value("POINTS1", 0), 1);
  EXPECT_EQ(progress.value("STARS1", 0), 3);
  EXPECT_GE(progress.value("COINS", 0), 250);
  EXPECT_TRUE(progress.contains("SPEEDRUN_BEST1"));
  EXPECT_EQ(progress.value("PLAYER_STATE", "").substr(1), ";1");
  for (const auto& [key, value] : settings.items()) EXPECT_FALSE(progress.contains(key)) << key;

  // The summary's "prefs" is every stored key, from both files, as it always was.
  json both = progress;
  both.update(settings);
  EXPECT_EQ(summary["prefs"], both);
}

TEST(RunnerUserFiles, AHeadlessRunWithoutAPrefsDirLeavesTheDesktopFoldersAlone) {
  TempDir dir("runner-no-user-files");
  const std::string env = "HOME=" + dir / "home" + " XDG_CONFIG_HOME=" + dir / "config" +
                          " XDG_DATA_HOME=" + dir / "data" + " ";
  // Run through env so that only this run sees the folders.
  const auto r = testutil::detail::RunShell(env + std::string(GAME_BINARY_DIR) +
                                            "/game/game --headless --level 1 --max-seconds 0.3 --pref SOUND_ENABLED=1 "
                                            "--pref COINS=5 2>/dev/null");
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(json::parse(r.out)["prefs"], json({{"COINS", 5}, {"SOUND_ENABLED", 1}}));
  EXPECT_FALSE(dir.Exists("config"));
  EXPECT_FALSE(dir.Exists("data"));
  EXPECT_FALSE(dir.Exists("home/.config"));
  EXPECT_FALSE(dir.Exists("home/.local"));
}

}  // namespace
