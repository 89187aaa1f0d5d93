#pragma once
#include "engine/core/Component.h"
#include "game/state/Enums.h"

// The level objects' components as the level builder configures them. Their
// behaviour (bumping, breaking, releasing prizes, moving) comes with the level-object
// behaviour; until then they hold what the map sets.

/// A question block.
class Block_Bonus : public engine::Component {
 public:
  Enums::BonusType type = Enums::BonusType::Coin;
};

/// An invisible block that appears when bumped from below.
class Block_Bonus_Hidden : public engine::Component {
 public:
  Enums::BonusType type = Enums::BonusType::Coin;
};

/// A breakable brick, optionally holding a prize.
class DestroyBlock : public engine::Component {
 public:
  int spriteType = 0;
  bool hasBonus = false;
  Enums::BonusType type = Enums::BonusType::Coin;
};

/// A block that crumbles after the player stands on it.
class Stand_Destroy_Block : public engine::Component {};

/// A platform moving back and forth horizontally by `distance` from its start x.
class MovingPlatformHorizontal : public engine::Component {
 public:
  int distance = 0;
};
