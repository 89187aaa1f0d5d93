#include "game/level/MapLoader.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/TileLayerRenderer.h"
#include "engine/tmx/TmxReader.h"
#include "game/camera/MainCamera.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/objects/BlockComponents.h"
#include "game/objects/PhysicsColliderObject.h"
#include "game/state/GameManager.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::tmx::TmxMap;
using engine::tmx::TmxObject;
using engine::tmx::TmxObjectGroup;

MapLoader::MapLoader() = default;
MapLoader::~MapLoader() = default;

std::string MapLoader::MapFileFor(const std::string& folder, int level) {
  char name[32];
  std::snprintf(name, sizeof name, "level%02d.tmx", level);
  return (std::filesystem::path(folder) / name).string();
}

void MapLoader::Start() {
  CurrentMap = GameManager::Instance().CurrentLevel - 1;
  cameraSize = MainCameraOrthographicSize(scenes());
  LoadMap();
}

void MapLoader::UnloadCurrentMap() {
  std::vector<GameObject*> children;
  for (engine::Transform* c : transform().children()) children.push_back(&c->gameObject());
  for (GameObject* c : children) scenes().Destroy(c);
}

void MapLoader::LoadMap() {
  UnloadCurrentMap();
  loadError_.clear();
  std::string path = mapFileOverride;
  if (path.empty()) {
    int level = CurrentMap + 1;
    path = MapFileFor(MapsPath, level);
    if (level < 1 || !std::filesystem::exists(path)) {
      loadError_ = "no map for level " + std::to_string(level) + " (looked for " + path + ")";
    }
  }
  if (loadError_.empty()) {
    engine::tmx::TmxLoadResult r = engine::tmx::LoadTmx(path);
    if (!r) {
      loadError_ = r.error;
    } else {
      OnMapLoaded(std::make_shared<const TmxMap>(std::move(r.map)));
      return;
    }
  }
  // Without a map the scene would stay empty: go back to the menu instead.
  engine::Log::Error("cannot build the level: " + loadError_ + "; returning to the menu");
  if (scenes().HasScene("MenuScene")) scenes().LoadScene("MenuScene");
}

Vec3 MapLoader::PlacePoint(const TmxObject& o) const {
  engine::tmx::TmxRect r = TiledMap->TileRect(o);
  return {r.x, cameraSize - r.y, 0};
}

GameObject* MapLoader::Place(const std::string& templ, Vec3 pos) {
  return scenes().templates().Instantiate(gameObject().scene(), templ, pos);
}

GameObject* MapLoader::PlaceSized(const std::string& templ, const TmxObject& o) {
  GameObject* go = Place(templ, PlacePoint(o));
  if (!go) return nullptr;
  engine::tmx::TmxRect r = TiledMap->TileRect(o);
  if (auto* c = go->GetComponent<engine::BoxCollider2D>()) {
    c->SetSize({r.width, r.height});
    c->SetOffset({r.width / 2, -r.height / 2});
  }
  return go;
}

void MapLoader::OnMapLoaded(std::shared_ptr<const TmxMap> map) {
  GameManager::Instance().maxScore = 0;
  TiledMap = std::move(map);
  DrawTileLayers(*TiledMap);
  BuildLayers(*TiledMap);
}

namespace {

bool ParseDecimal(const std::string& s, int& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  if (*b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

struct Prize {
  const char* name;
  Enums::BonusType type;
  int blockScore;
  int brickScore;
};
constexpr Prize kPrizes[] = {
    {"coin", Enums::BonusType::Coin, 50, 500},       {"star", Enums::BonusType::Star, 250, 250},
    {"diamond", Enums::BonusType::Diamond, 350, 350}, {"mush", Enums::BonusType::Mushroom, 100, 100},
    {"baloon", Enums::BonusType::Baloon, 0, 0},
};
const Prize* FindPrize(const std::string& v) {
  for (const Prize& p : kPrizes)
    if (v == p.name) return &p;
  return nullptr;
}

}  // namespace

void MapLoader::BuildLayers(const TmxMap& map) {
  GameManager& gm = GameManager::Instance();
  const std::string& mapName = map.name.empty() ? std::string("map") : map.name;
  auto layer = [&](const char* name) { return map.FindObjectGroup(name); };
  auto prop = [](const TmxObject& o, const char* n) -> const std::string& { return o.properties.Get(n); };
  auto where = [&](const char* layerName, const TmxObject& o) {
    return mapName + ", layer \"" + layerName + "\", object " + std::to_string(o.id);
  };

  if (auto* g = layer("physics"))
    for (const TmxObject& o : g->objects)
      if (GameObject* go = PlaceSized(physicsPrefab, o))
        if (auto* pc = go->GetComponent<PhysicsColliderObject>()) pc->setEnemyObstaclesPositions();

  if (auto* g = layer("enemies_obstacles"))
    for (const TmxObject& o : g->objects) PlaceSized(enemyObstaclePrefab, o);

  if (auto* g = layer("player"); g && !g->objects.empty())
    if (GameObject* p = Place(playerPrefab, PlacePoint(g->objects.front()))) gm.player = p;

  if (auto* g = layer("enemies")) {
    struct Kind {
      const char* name;
      std::string MapLoader::*templ;
      int score;
    };
    const Kind kinds[] = {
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
    };
    std::string MapLoader::*const bosses[] = {&MapLoader::boss1Prefab, &MapLoader::boss2Prefab, &MapLoader::boss3Prefab,
                                              &MapLoader::boss4Prefab, &MapLoader::boss5Prefab, &MapLoader::boss6Prefab,
                                              &MapLoader::boss7Prefab, &MapLoader::boss8Prefab};
    for (const TmxObject& o : g->objects) {
      const std::string& kind = prop(o, "1");
      const std::string* templ = nullptr;
      if (kind == "skeleton") {
        gm.maxScore += 7000;  // counted whatever the boss number says
        const std::string& n = prop(o, "2");
        if (n.size() == 1 && n[0] >= '1' && n[0] <= '8') templ = &(this->*bosses[n[0] - '1']);
      } else {
        for (const Kind& k : kinds)
          if (kind == k.name) {
            templ = &(this->*k.templ);
            gm.maxScore += k.score;
            break;
          }
      }
      if (!templ) continue;
      GameObject* e = Place(*templ, {});
      if (!e) continue;
      Vec3 p = PlacePoint(o);
      float lift = 0;
      if (auto* base = e->GetComponent<EnemyControllerBase>()) lift = base->adjustYPos;
      float z = gm.player ? gm.player->transform().position().z : 0.0f;
      e->transform().SetPosition({p.x, p.y + lift, z});
    }
  }

  auto prizeBlocks = [&](const char* name, const std::string& templ, bool hidden) {
    if (auto* g = layer(name))
      for (const TmxObject& o : g->objects) {
        GameObject* b = Place(templ, PlacePoint(o));
        const Prize* prize = FindPrize(prop(o, "1"));
        if (!prize) continue;
        gm.maxScore += prize->blockScore;
        if (!b) continue;
        if (hidden) {
          if (auto* c = b->GetComponent<Block_Bonus_Hidden>()) c->type = prize->type;
        } else if (auto* c = b->GetComponent<Block_Bonus>()) {
          c->type = prize->type;
        }
      }
  };
  prizeBlocks("bonus_blocks", bonusBlockPrefab, false);
  prizeBlocks("hidden_blocks", hiddenBlockPrefab, true);

  if (auto* g = layer("destroyable_blocks"))
    for (const TmxObject& o : g->objects) {
      int spriteType = 0;
      if (!ParseDecimal(prop(o, "1"), spriteType)) {
        engine::Log::Error(where("destroyable_blocks", o) + ": property \"1\" (picture set) is \"" + prop(o, "1") +
                           "\", not a decimal integer; the block is skipped");
        continue;
      }
      GameObject* b = Place(destroyBlockPrefab, PlacePoint(o));
      auto* d = b ? b->GetComponent<DestroyBlock>() : nullptr;
      if (d) d->spriteType = spriteType;
      const std::string& prizeName = prop(o, "2");
      if (prizeName.empty()) continue;
      if (d) d->hasBonus = true;
      if (const Prize* prize = FindPrize(prizeName)) {
        gm.maxScore += prize->brickScore;
        if (d) d->type = prize->type;
      }
    }

  if (auto* g = layer("stand_destroy_blocks"))
    for (const TmxObject& o : g->objects) Place(standBlockPrefab, PlacePoint(o));
  if (auto* g = layer("coins"))
    for (const TmxObject& o : g->objects) {
      Place(coinPrefab, PlacePoint(o));
      gm.maxScore += 50;
    }
  if (auto* g = layer("trampoline"))
    for (const TmxObject& o : g->objects) Place(trampolinePrefab, PlacePoint(o));
  if (auto* g = layer("trap"))
    for (const TmxObject& o : g->objects) PlaceSized(trapPrefab, o);
  if (auto* g = layer("checkpoint"))
    for (const TmxObject& o : g->objects) Place(checkpointPrefab, PlacePoint(o));

  const TmxObjectGroup* bonus = layer("hidden_bonus_level");
  if (bonus)
    for (const TmxObject& o : bonus->objects) {
      const std::string& role = prop(o, "1");
      Vec3 p = PlacePoint(o);
      if (role == "isHiddenBonus") {
        engine::tmx::TmxRect r = map.TileRect(o);
        gm.bonusMapPosition = r.x;
        gm.mapBoundsMax = r.x;
        const std::string& kind = prop(o, "2");
        if (kind == "under") gm.BonusLevelType = Enums::BonusLevelType::Underground;
        else if (kind == "water") gm.BonusLevelType = Enums::BonusLevelType::Water;
        else if (kind == "cloud") gm.BonusLevelType = Enums::BonusLevelType::Clouds;
      } else if (role == "enter") {
        Place(bonusEnterPrefab, p);
      } else if (role == "fall" || role == "clouds_enter") {
        gm.bonusFallPosition = {p.x, p.y};
      } else if (role == "exit") {
        Place(bonusExitPrefab, p);
      } else if (role == "spawn") {
        gm.bonusSpawnPosition = {p.x, p.y};
      } else if (role == "clouds_exit") {
        PlaceSized(bonusCloudsExitPrefab, o);
      } else if (role == "clouds_finish") {
        gm.bonusCloudsSpawn = {p.x, p.y};
      }
    }

  if (auto* g = layer("finish"))
    for (const TmxObject& o : g->objects) {
      Place(levelFinishPrefab, {map.TileRect(o).x, 0.8f, 0});
      gm.maxScore += 2500;
    }

  const std::pair<const char*, std::string MapLoader::*> platforms[] = {
      {"platform_motor_big", &MapLoader::quadPlatofrmPrefab},
      {"platform_motor", &MapLoader::jointPlatofrmPrefab},
      {"platform_zigzag", &MapLoader::zigZagPlatofrmPrefab},
      {"platform_gravity", &MapLoader::gravityPlatofrmPrefab},
      {"platform_vertical", &MapLoader::verticalPlatofrmPrefab},
      {"platform_vertical_multiple", &MapLoader::verticalMultiplePlatofrmPrefab},
  };
  for (auto& [name, templ] : platforms)
    if (auto* g = layer(name))
      for (const TmxObject& o : g->objects) Place(this->*templ, PlacePoint(o));

  if (auto* g = layer("platform_horizontal"))
    for (const TmxObject& o : g->objects) {
      int distance = 0;
      if (!ParseDecimal(prop(o, "1"), distance)) {
        engine::Log::Error(where("platform_horizontal", o) + ": property \"1\" (travel distance) is \"" +
                           prop(o, "1") + "\", not a decimal integer; the platform is skipped");
        continue;
      }
      if (GameObject* p = Place(horizontalPlatofrmPrefab, PlacePoint(o)))
        if (auto* m = p->GetComponent<MovingPlatformHorizontal>()) m->distance = distance;
    }

  if (!bonus || bonus->objects.empty()) gm.mapBoundsMax = static_cast<float>(map.width);
  gm.mapWidth = static_cast<float>(map.width);
}

void MapLoader::DrawTileLayers(const TmxMap&) {
  // The map's top-left corner sits at (0, cameraSize), one tile per world unit.
  engine::GameObject& tiles = gameObject().scene().CreateObject("TileLayers", &transform());
  tiles.transform().SetPosition({0, cameraSize, 0});
  engine::TileLayerRenderer::AddLayers(tiles, TiledMap, sortingOrder);
}
