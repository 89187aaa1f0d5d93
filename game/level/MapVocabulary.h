#pragma once
#include <span>
#include <string>
#include <string_view>

#include "game/state/Enums.h"

class MapLoader;

/// The words a level map is written in: the object layers the level builder reads, in
/// the order it builds them, and the values its properties take. The level builder
/// builds from these tables and the level lint checks maps against them, so the two
/// cannot drift apart.
namespace MapVocabulary {

/// The object layers the level builder reads, in building order.
std::span<const std::string_view> Layers();
bool IsLayer(std::string_view name);

/// What a custom property of a layer's objects means to the game.
struct LayerProperty {
  std::string_view layer;
  std::string_view name;  ///< "1" or "2"
  std::string_view meaning;
};
/// Every property the level builder reads, by layer; a property of any other name is
/// not read.
std::span<const LayerProperty> Properties();

/// An enemy kind of the "enemies" layer (property "1").
struct EnemyKind {
  std::string_view name;
  std::string MapLoader::*templ;
  int score;  ///< added to maxScore
};
std::span<const EnemyKind> EnemyKinds();
const EnemyKind* FindEnemyKind(std::string_view name);
/// The boss kind: its property "2" names the boss, 1 to kBossCount.
inline constexpr std::string_view kBossKind = "skeleton";
inline constexpr int kBossCount = 8;
inline constexpr int kBossScore = 7000;
/// The boss template field for "1" ... "8", or nullptr for any other text.
std::string MapLoader::*BossTemplate(std::string_view number);

/// A prize of question blocks, hidden blocks (property "1") and bricks (property "2").
struct Prize {
  std::string_view name;
  Enums::BonusType type;
  int blockScore;
  int brickScore;
};
std::span<const Prize> Prizes();
const Prize* FindPrize(std::string_view name);

/// The roles of the "hidden_bonus_level" layer (property "1").
std::span<const std::string_view> BonusRoles();
bool IsBonusRole(std::string_view role);
/// The bonus-area kinds of the "isHiddenBonus" object (property "2").
struct BonusKind {
  std::string_view name;
  Enums::BonusLevelType type;
};
std::span<const BonusKind> BonusKinds();
const BonusKind* FindBonusKind(std::string_view name);

/// The whole vocabulary as JSON, for tools (the Tiled project is written from it).
std::string Json();

inline constexpr int kCoinScore = 50;
inline constexpr int kFinishScore = 2500;
/// The height every finish stands at, wherever the map draws it.
inline constexpr float kFinishHeight = 0.8f;

}  // namespace MapVocabulary
