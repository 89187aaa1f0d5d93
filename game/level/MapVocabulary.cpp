/*
 * Holds the words a level map may use, with the template, score or type each one stands for. The
 * tables are constant and the lookups return pointers into them, or null for an unknown word, so
 * results stay valid for the whole run. MapLoader uses them to check and build maps, and Json
 * writes the same tables out as text, so both follow one source.
 */
#include "game/level/MapVocabulary.h"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

#include "game/level/MapLoader.h"

namespace MapVocabulary {
namespace {

// CheckMap walks the layers in this order. BuildLayers spells the names out itself, so a layer
// renamed or added here must be changed there too.
constexpr std::string_view kLayers[] = {
    "physics",          "enemies_obstacles",  "player",           "enemies",
    "bonus_blocks",     "hidden_blocks",      "destroyable_blocks", "stand_destroy_blocks",
    "coins",            "trampoline",         "trap",             "checkpoint",
    "hidden_bonus_level", "finish",           "platform_motor_big", "platform_motor",
    "platform_zigzag",  "platform_gravity",   "platform_vertical", "platform_vertical_multiple",
    "platform_horizontal"};

// Descriptive text only: an entry here does not make the builder read the property.
constexpr LayerProperty kProperties[] = {
    {"enemies", "1", "enemy kind"},
    {"enemies", "2", "boss number (kind \"skeleton\")"},
    {"bonus_blocks", "1", "prize"},
    {"hidden_blocks", "1", "prize"},
    {"destroyable_blocks", "1", "picture set (a decimal integer)"},
    {"destroyable_blocks", "2", "prize (empty: a plain brick)"},
    {"hidden_bonus_level", "1", "bonus-area role"},
    {"hidden_bonus_level", "2", "bonus-area kind (role \"isHiddenBonus\")"},
    {"platform_horizontal", "1", "travel distance in tiles (a decimal integer)"},
};

// Each row gives the map's word, the loader member holding the template name, and the score added
// to maxScore. The word and the member can differ: "snowman" uses cannonPrefab. A score of 0 adds
// nothing to the total.
const EnemyKind kEnemyKinds[] = {
    {"cactus", &MapLoader::cactusPrefab, 100},         {"snowman", &MapLoader::cannonPrefab, 0},
    {"worm", &MapLoader::mushroomPrefab, 100},         {"tamrel", &MapLoader::TamaPrefab, 100},
    {"snail", &MapLoader::snailPrefab, 100},           {"turtle", &MapLoader::turtlePrefab, 100},
    {"frog", &MapLoader::frogPrefab, 100},             {"hedgehog", &MapLoader::hedgehogPrefab, 100},
    {"spider", &MapLoader::spiderPrefab, 100},         {"bird", &MapLoader::birdPrefab, 100},
    {"vbird", &MapLoader::verticalBirdPrefab, 100},    {"bee", &MapLoader::beePrefab, 100},
    {"chain", &MapLoader::chainPrefab, 0},             {"chain2", &MapLoader::chainLongPrefab, 0},
    {"fireball", &MapLoader::fireballPrefab, 0},       {"saw", &MapLoader::sawPrefab, 0},
    {"ffish", &MapLoader::flyingFishPrefab, 100},      {"fblock", &MapLoader::fallingBlockPrefab, 0},
    {"sea_bomb", &MapLoader::seaBombPrefab, 100},      {"sea_fish", &MapLoader::seaFishPrefab, 100},
    {"octopus", &MapLoader::octopusPrefab, 100},       {"crab", &MapLoader::crabPrefab, 100},
    {"ghost", &MapLoader::ghostPrefab, 100},           {"stone", &MapLoader::stonePrefab, 100},
};

// Index 0 is boss 1; BossTemplate does the shift.
std::string MapLoader::*const kBosses[kBossCount] = {
    &MapLoader::boss1Prefab, &MapLoader::boss2Prefab, &MapLoader::boss3Prefab, &MapLoader::boss4Prefab,
    &MapLoader::boss5Prefab, &MapLoader::boss6Prefab, &MapLoader::boss7Prefab, &MapLoader::boss8Prefab};

// The two numbers are the score in a bonus or hidden block, then in a destroyable brick. They
// differ for the coin only.
constexpr Prize kPrizes[] = {
    {"coin", Enums::BonusType::Coin, 50, 500},       {"star", Enums::BonusType::Star, 250, 250},
    {"diamond", Enums::BonusType::Diamond, 350, 350}, {"mush", Enums::BonusType::Mushroom, 100, 100},
    {"baloon", Enums::BonusType::Baloon, 0, 0},
};

constexpr std::string_view kBonusRoles[] = {"isHiddenBonus", "enter",       "fall",       "clouds_enter",
                                            "exit",          "spawn",       "clouds_exit", "clouds_finish"};

constexpr BonusKind kBonusKinds[] = {{"under", Enums::BonusLevelType::Underground},
                                     {"water", Enums::BonusLevelType::Water},
                                     {"cloud", Enums::BonusLevelType::Clouds}};

template <class T>
bool Contains(const T& list, std::string_view v) {
  // Matches whole names, case included.
  return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

}  // namespace

std::span<const std::string_view> Layers() { return kLayers; }
bool IsLayer(std::string_view name) { return Contains(kLayers, name); }
std::span<const LayerProperty> Properties() { return kProperties; }

std::span<const EnemyKind> EnemyKinds() { return kEnemyKinds; }
const EnemyKind* FindEnemyKind(std::string_view name) {
  for (const EnemyKind& k : kEnemyKinds)
    if (k.name == name) return &k;
  return nullptr;
}
std::string MapLoader::*BossTemplate(std::string_view n) {
  // Accepts exactly one digit: "3" gives index 2, while "0", "03" and an empty string give null.
  // The size test comes first so that n[0] is never read from an empty view. More than nine bosses
  // would need real number parsing.
  if (n.size() == 1 && n[0] >= '1' && n[0] < '1' + kBossCount) return kBosses[n[0] - '1'];
  return nullptr;
}

std::span<const Prize> Prizes() { return kPrizes; }
const Prize* FindPrize(std::string_view name) {
  for (const Prize& p : kPrizes)
    if (p.name == name) return &p;
  return nullptr;
}

std::span<const std::string_view> BonusRoles() { return kBonusRoles; }
bool IsBonusRole(std::string_view role) { return Contains(kBonusRoles, role); }
std::span<const BonusKind> BonusKinds() { return kBonusKinds; }
const BonusKind* FindBonusKind(std::string_view name) {
  for (const BonusKind& k : kBonusKinds)
    if (k.name == name) return &k;
  return nullptr;
}

std::string Json() {
  using nlohmann::json;
  // A fresh loader supplies the default template names, so names changed on a loader in a scene do
  // not show up here.
  const MapLoader templates;  // the template names the level builder starts with
  json layers = json::array();
  for (std::string_view l : kLayers) {
    json props = json::array();
    // A layer without properties still gets an empty array, so readers can rely on the key.
    for (const LayerProperty& p : kProperties)
      if (p.layer == l) props.push_back({{"name", p.name}, {"meaning", p.meaning}});
    layers.push_back({{"name", l}, {"properties", props}});
  }
  json kinds = json::array();
  for (const EnemyKind& k : kEnemyKinds)
    kinds.push_back({{"name", k.name}, {"template", templates.*k.templ}, {"score", k.score}});
  json prizes = json::array();
  for (const Prize& p : kPrizes)
    prizes.push_back({{"name", p.name}, {"blockScore", p.blockScore}, {"brickScore", p.brickScore}});
  json roles = json::array();
  for (std::string_view r : kBonusRoles) roles.push_back(r);
  json bonusKinds = json::array();
  for (const BonusKind& k : kBonusKinds) bonusKinds.push_back(k.name);
  // The library's default object type sorts its keys, so the text does not follow the order
  // written here.
  json out = {{"layers", layers},
              {"enemyKinds", kinds},
              {"boss", {{"kind", kBossKind}, {"count", kBossCount}, {"score", kBossScore}}},
              {"prizes", prizes},
              {"bonusRoles", roles},
              {"bonusKinds", bonusKinds},
              {"coinScore", kCoinScore},
              {"finishScore", kFinishScore},
              {"finishHeight", kFinishHeight}};
  return out.dump(2);
}

}  // namespace MapVocabulary
