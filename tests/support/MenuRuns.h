#pragma once
// Runs of the game binary for the menus and panels: the flat test map, the menu scene with
// the cookie notice answered, and a series of runs that share one preferences folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace testutil {

inline const std::string kFlatTouchMap = "--map " + std::string(GAME_SOURCE_DIR) + "/tests/game/maps/flat_touch.tmx";
inline const std::string kMenuScene = "--scene MenuScene --pref COOKIES_DISPLAYED=1";

/// Runs that keep their preferences between them (what one run stores, the next reads).
/// Each run must exit cleanly and never click a button that is not on top; `err` keeps the
/// last run's error output.
struct MenuRuns {
  explicit MenuRuns(const std::string& prefix) : dir(prefix) {}
  TempDir dir;
  std::string err;
  nlohmann::json Play(const std::string& flags, const std::string& script) {
    dir.Write("run.txt", script);
    RunResult r = RunGameKeepingStderr(flags + " --prefs-dir " + (dir / "prefs") + " --input " + (dir / "run.txt"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("no active, interactable button"), std::string::npos) << r.err;
    err = r.err;
    return nlohmann::json::parse(r.out);
  }
};

}  // namespace testutil
