#pragma once
#include <cstdint>

/// The enumerations several parts of the game share.
struct Enums {
  enum class BonusType : std::int32_t { Coin = 0, Diamond = 1, Star = 2, Mushroom = 3, Baloon = 4 };
  enum class BonusLevelType : std::int32_t { Underground = 0, Water = 1, Clouds = 2 };
  enum class AdLocation : std::int32_t { GameStart = 0, GameOver = 1, LevelComplete = 2, Pause = 3 };
};
