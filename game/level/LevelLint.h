#pragma once
#include <string>
#include <vector>

namespace engine::tmx {
struct TmxMap;
}

/// What the level lint found in one map.
struct LevelLintReport {
  std::string map;                  ///< the map's path
  std::vector<std::string> errors;  ///< each names the map, and the layer and object where there is one
  bool built = false;               ///< the level builder built the map
  int maxScore = 0;                 ///< the level's maxScore as the level builder sums it
  std::string replay;               ///< the level's replay file, empty when there is none
  bool ok() const { return errors.empty(); }
};

/// Checks a level map before anyone plays it: it reads and builds as the game reads and
/// builds it; it has a player, and a finish or a boss; every object lies inside the map,
/// on a layer the level builder reads, with properties it reads and values it knows;
/// every way into the bonus area has its way out; and the level has a replay
/// (`replaysDir`/NAME.txt for NAME.tmx; no replay check when `replaysDir` is empty).
/// Whether the way to the finish is open is proven by playing the replay, not here.
LevelLintReport LintLevel(const std::string& path, const std::string& assetsDir, const std::string& replaysDir);

/// The checks of the map's objects alone (no file, no building): one line per fault.
std::vector<std::string> LintMapObjects(const engine::tmx::TmxMap& map);

/// The report as a designer reads it: "level01.tmx: ok, maxScore 11250, replay ..." or
/// one line per error.
std::string FormatLintReport(const LevelLintReport& report);
