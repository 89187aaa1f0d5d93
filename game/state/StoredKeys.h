#pragma once
#include <string_view>

/// Which stored keys are settings: what the player chooses (the sound switch, options,
/// answers to the game's questions), kept in the config folder's settings.json. Every
/// other key is progress the game records (levels, stars, scores, coins, the player's
/// size, speedrun bests, the start-up server's answers), kept in the data folder's
/// progress.json, so a player who resets his settings keeps his progress.
///
/// The one place that decides: a new setting is added to the names or the prefixes in
/// StoredKeys.cpp; a key listed nowhere is progress.
struct StoredKeys {
  static bool IsSetting(std::string_view key);
};
