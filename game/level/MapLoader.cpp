/*
 * Turns a tile map into the objects of a level. Start sets the map index and view size, then
 * LoadMap picks a file, has ReadMap parse and check it, and passes the result to OnMapLoaded. That
 * resets the score counters, stores the map in TiledMap, draws the tile layers and lets
 * BuildLayers instantiate a template for the map objects, layer by layer. Placement reads both
 * TiledMap and cameraSize, so they must be set before anything is placed. Failures end in Refuse,
 * which keeps the reason and asks for the menu.
 */
#include "game/level/MapLoader.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ParseInteger.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/TileLayerRenderer.h"
#include "engine/tmx/TmxImageFile.h"
#include "engine/tmx/TmxReader.h"
#include "game/camera/MainCamera.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/level/MapVocabulary.h"
#include "game/objects/BlockComponents.h"
#include "game/objects/MovingPlatforms.h"
#include "game/objects/PhysicsColliderObject.h"
#include "game/state/GameManager.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::tmx::TmxMap;
using engine::tmx::TmxObject;
using engine::tmx::TmxObjectGroup;
using engine::tmx::TmxObjectShape;
using engine::tmx::TmxRect;

namespace {

/// Every object of the layers named `name`, in map order: layers that share a name are
/// read as one, hidden or not (hiding a layer in the editor is an aid to editing).
template <class F>
void EachObject(const TmxMap& map, std::string_view name, F&& f) {
  for (const TmxObjectGroup& g : map.objectGroups)
    if (g.name == name)
      for (const TmxObject& o : g.objects) f(g, o);
}

// Layers with the right name but no objects are passed over, so an empty duplicate does not hide a
// filled one. `layer` is written only on success, and both pointers point into `map`, so they last
// no longer than it does.
const TmxObject* FirstObject(const TmxMap& map, std::string_view name, const TmxObjectGroup** layer) {
  for (const TmxObjectGroup& g : map.objectGroups)
    if (g.name == name && !g.objects.empty()) {
      *layer = &g;
      return &g.objects.front();
    }
  return nullptr;
}

/// "level01.tmx, layer "physics", object 7": how messages name a map object.
std::string Where(const TmxMap& map, std::string_view layer, const TmxObject& o) {
  std::string out = (map.name.empty() ? std::string("map") : map.name) + ", layer \"" + std::string(layer) +
                    "\", object " + std::to_string(o.id);
  if (!o.name.empty()) out += " \"" + o.name + "\"";
  return out;
}

/// True when the object is sized into a box collider rather than only placed.
bool SizesACollider(std::string_view layer, const TmxObject& o) {
  // These are the cases BuildLayers hands to PlaceSized. Keep the two in step: a layer sized there
  // but absent here would let a polygon through CheckMap.
  return layer == "physics" || layer == "enemies_obstacles" || layer == "trap" ||
         (layer == "hidden_bonus_level" && o.properties.Get("1") == "clouds_exit");
}

// Null means the shape can stand as a rectangle; CheckMap relies on that to tell good shapes from
// refused ones.
const char* ShapeName(TmxObjectShape shape) {
  switch (shape) {
    case TmxObjectShape::Polygon: return "a polygon";
    case TmxObjectShape::Polyline: return "a polyline";
    case TmxObjectShape::Point: return "a point";
    default: return nullptr;  // rectangles, ellipses (their bounding box) and text boxes
  }
}

// %g drops trailing zeros, so 45 reads "45" and 22.5 reads "22.5" in the message.
std::string Degrees(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

}  // namespace

MapLoader::MapLoader() = default;
MapLoader::~MapLoader() = default;

std::string MapLoader::MapFileFor(const std::string& folder, int level) {
  char name[32];
  // Pads to at least two digits: 7 gives "level07.tmx", 80 gives "level80.tmx". The longest int
  // still fits in the 32 characters.
  std::snprintf(name, sizeof name, "level%02d.tmx", level);
  return (std::filesystem::path(folder) / name).string();
}

void MapLoader::Start() {
  // CurrentLevel counts from 1 and CurrentMap from 0; LoadMap adds the 1 back when it names the
  // file.
  CurrentMap = GameManager::Instance().CurrentLevel - 1;
  // Must come before LoadMap, because every placed object's height is measured from cameraSize.
  cameraSize = MainCameraOrthographicSize(scenes());
  LoadMap();
}

void MapLoader::UnloadCurrentMap() {
  // The children are copied first, so that destroying them cannot disturb the list being walked.
  std::vector<GameObject*> children;
  for (engine::Transform* c : transform().children()) children.push_back(&c->gameObject());
  for (GameObject* c : children) scenes().Destroy(c);
}

engine::tmx::TmxLoadResult MapLoader::ReadMap(const std::string& path, const std::string& assetsDir) {
  engine::tmx::TmxReadOptions options;
  if (!assetsDir.empty()) options.assetRoots.push_back(assetsDir);
  engine::tmx::TmxLoadResult r = engine::tmx::LoadTmx(path, options);
  if (!r) return r;
  // The checks run from cheapest to explain to most specific, and the first reason found is the
  // one reported: a missing picture hides any object that CheckMap would refuse.
  std::string why = engine::tmx::MissingTilePicture(r.map);
  if (why.empty()) why = CheckMap(r.map);
  if (!why.empty()) {
    r.ok = false;
    r.error = why;
    // A refused result carries an empty map, so a caller that overlooks `ok` has no half-accepted
    // level to build.
    r.map = TmxMap{};
  }
  return r;
}

std::string MapLoader::CheckMap(const TmxMap& map) {
  std::string why;
  // Layers are visited in vocabulary order, not file order, so the object reported may not be the
  // first one in the file. Layers outside the vocabulary are not checked, as nothing is built from
  // them.
  for (std::string_view layer : MapVocabulary::Layers())
    EachObject(map, layer, [&](const TmxObjectGroup&, const TmxObject& o) {
      // EachObject cannot be stopped early; once a reason is set, the remaining objects are
      // skipped here so the first one stands.
      if (!why.empty()) return;
      // A negative count marks a rotation that is no quarter turn. It is refused for any level
      // object, while the shape matters only where a collider is sized.
      if (o.QuarterTurns() < 0) {
        why = Where(map, layer, o) + ": rotated by " + Degrees(o.rotation) +
              " degrees; only quarter turns (0, 90, 180 or 270 degrees) can be built";
      } else if (const char* shape = ShapeName(o.shape); shape && SizesACollider(layer, o)) {
        why = Where(map, layer, o) + ": is " + shape +
              ", but a collider needs a rectangle (an ellipse counts as the rectangle around it)";
      }
    });
  return why;
}

void MapLoader::Refuse(const std::string& why) {
  // LoadMap passes loadError_ itself as `why`; assigning a string to itself leaves it unchanged.
  loadError_ = why;
  // Without a map the scene would stay empty: go back to the menu instead.
  engine::Log::Error("cannot build the level: " + loadError_ + "; returning to the menu");
  // Where no menu scene is registered, the stored error and the log line are the only signs of the
  // failure.
  if (scenes().HasScene("MenuScene")) scenes().LoadScene("MenuScene");
}

void MapLoader::LoadMap() {
  UnloadCurrentMap();
  loadError_.clear();
  // An override wins over the current level and skips the existence test below, so a wrong
  // override path is reported by ReadMap instead.
  std::string path = mapFileOverride;
  if (path.empty()) {
    int level = CurrentMap + 1;
    path = MapFileFor(MapsPath, level);
    if (level < 1 || !std::filesystem::exists(path)) {
      loadError_ = "no map for level " + std::to_string(level) + " (looked for " + path + ")";
    }
  }
  // An empty loadError_ means that a path was chosen; otherwise reading is skipped and the reason
  // goes straight to Refuse.
  if (loadError_.empty()) {
    engine::tmx::TmxLoadResult r = ReadMap(path, AssetsPath);
    if (r) {
      OnMapLoaded(std::make_shared<const TmxMap>(std::move(r.map)));
      return;
    }
    loadError_ = r.error;
  }
  Refuse(loadError_);
}

Vec3 MapLoader::PlacePoint(const TmxObjectGroup& layer, const TmxObject& o) const {
  // Map y grows downward and world y upward, hence the subtraction: with cameraSize 5, an object 3
  // tiles below the map's top lands at y = 2. TiledMap must already be set.
  TmxRect r = TiledMap->ObjectArea(layer, o);
  return {r.x, cameraSize - r.y, 0};
}

GameObject* MapLoader::Place(const std::string& templ, Vec3 pos) {
  return scenes().templates().Instantiate(gameObject().scene(), templ, pos);
}

GameObject* MapLoader::PlaceSized(const std::string& templ, const TmxObjectGroup& layer, const TmxObject& o) {
  GameObject* go = Place(templ, PlacePoint(layer, o));
  if (!go) return nullptr;
  TmxRect r = TiledMap->ObjectArea(layer, o);
  // The object's origin is the rectangle's top-left corner, so the box is shifted by half its
  // size, right and down: 4 by 2 tiles gives offset (2, -1). A template without a box collider is
  // still placed, just not sized.
  if (auto* c = go->GetComponent<engine::BoxCollider2D>()) {
    c->SetSize({r.width, r.height});
    c->SetOffset({r.width / 2, -r.height / 2});
  }
  return go;
}

void MapLoader::OnMapLoaded(std::shared_ptr<const TmxMap> map) {
  // ReadMap has already checked maps that come through LoadMap, but this method is public and can
  // be given others. Checking first means a refused map leaves the counters and the previous
  // TiledMap untouched.
  if (std::string why = CheckMap(*map); !why.empty()) {
    Refuse(why);
    return;
  }
  // BuildLayers only adds to maxScore, so it has to start from zero for each level.
  GameManager::Instance().maxScore = 0;
  GameManager::Instance().kills = 0;
  GameManager::Instance().blocks = 0;
  GameManager::Instance().bossLifes = -1;
  GameManager::Instance().bossFight = false;
  // Set before drawing and building, which both read the member; `map` is empty after the move.
  TiledMap = std::move(map);
  DrawTileLayers(*TiledMap);
  BuildLayers(*TiledMap);
}

namespace {

bool ParseDecimal(const std::string& s, int& out) { return engine::ParseInteger(s, out) == engine::IntegerParse::Ok; }

using MapVocabulary::FindPrize;
using MapVocabulary::Prize;

}  // namespace

// `map` must be the one held in TiledMap, since PlacePoint measures objects against that. The
// player is placed before the enemies because they take their depth from it.
void MapLoader::BuildLayers(const TmxMap& map) {
  GameManager& gm = GameManager::Instance();
  auto prop = [](const TmxObject& o, const char* n) -> const std::string& { return o.properties.Get(n); };
  using Layer = const TmxObjectGroup&;

  EachObject(map, "physics", [&](Layer g, const TmxObject& o) {
    if (GameObject* go = PlaceSized(physicsPrefab, g, o))
      if (auto* pc = go->GetComponent<PhysicsColliderObject>()) pc->setEnemyObstaclesPositions();
  });

  EachObject(map, "enemies_obstacles", [&](Layer g, const TmxObject& o) { PlaceSized(enemyObstaclePrefab, g, o); });

  const TmxObjectGroup* playerLayer = nullptr;
  // Only the first player object counts; further ones are ignored.
  if (const TmxObject* o = FirstObject(map, "player", &playerLayer))
    if (GameObject* p = Place(playerPrefab, PlacePoint(*playerLayer, *o))) gm.player = p;

  {
    EachObject(map, "enemies", [&](Layer g, const TmxObject& o) {
      const std::string& kind = prop(o, "1");
      const std::string* templ = nullptr;
      if (kind == MapVocabulary::kBossKind) {
        gm.maxScore += MapVocabulary::kBossScore;  // counted whatever the boss number says
        if (auto boss = MapVocabulary::BossTemplate(prop(o, "2"))) templ = &(this->*boss);
      } else if (const MapVocabulary::EnemyKind* k = MapVocabulary::FindEnemyKind(kind)) {
        // The table holds a pointer to a member, so a template name changed on this loader is the
        // one used.
        templ = &(this->*k->templ);
        gm.maxScore += k->score;
      }
      // An unknown kind, or a boss number with no template, places nothing and is not logged.
      if (!templ) return;
      // Created at the origin and moved afterwards, because the height correction is only known
      // from the new object's controller: a point at y = 2 with adjustYPos 0.5 ends at 2.5.
      GameObject* e = Place(*templ, {});
      if (!e) return;
      Vec3 p = PlacePoint(g, o);
      float lift = 0;
      if (auto* base = e->GetComponent<EnemyControllerBase>()) lift = base->adjustYPos;
      float z = gm.player ? gm.player->transform().position().z : 0.0f;
      e->transform().SetPosition({p.x, p.y + lift, z});
    });
  }

  auto prizeBlocks = [&](const char* name, const std::string& templ, bool hidden) {
    EachObject(map, name, [&](Layer g, const TmxObject& o) {
      GameObject* b = Place(templ, PlacePoint(g, o));
      const Prize* prize = FindPrize(prop(o, "1"));
      // The block is already placed by now, so an unknown prize still leaves a block, with its
      // template's own type and no score.
      if (!prize) return;
      // Added before the null test, so the reachable total depends on the map and not on whether
      // the template could be created.
      gm.maxScore += prize->blockScore;
      if (!b) return;
      if (hidden) {
        if (auto* c = b->GetComponent<Block_Bonus_Hidden>()) c->type = prize->type;
      } else if (auto* c = b->GetComponent<Block_Bonus>()) {
        c->type = prize->type;
      }
    });
  };
  prizeBlocks("bonus_blocks", bonusBlockPrefab, false);
  prizeBlocks("hidden_blocks", hiddenBlockPrefab, true);

  EachObject(map, "destroyable_blocks", [&](Layer g, const TmxObject& o) {
    int spriteType = 0;
    if (!ParseDecimal(prop(o, "1"), spriteType)) {
      engine::Log::Error(Where(map, "destroyable_blocks", o) + ": property \"1\" (picture set) is \"" + prop(o, "1") +
                         "\", not a decimal integer; the block is skipped");
      return;
    }
    GameObject* b = Place(destroyBlockPrefab, PlacePoint(g, o));
    auto* d = b ? b->GetComponent<DestroyBlock>() : nullptr;
    if (d) d->spriteType = spriteType;
    const std::string& prizeName = prop(o, "2");
    if (prizeName.empty()) return;
    // Set for any non-empty name, even an unknown one; the type then stays as the template has it
    // and no score is added.
    if (d) d->hasBonus = true;
    if (const Prize* prize = FindPrize(prizeName)) {
      // Bricks use their own score column: a coin adds 500 here but 50 in a bonus block.
      gm.maxScore += prize->brickScore;
      if (d) d->type = prize->type;
    }
  });

  EachObject(map, "stand_destroy_blocks", [&](Layer g, const TmxObject& o) { Place(standBlockPrefab, PlacePoint(g, o)); });
  EachObject(map, "coins", [&](Layer g, const TmxObject& o) {
    Place(coinPrefab, PlacePoint(g, o));
    gm.maxScore += MapVocabulary::kCoinScore;
  });
  EachObject(map, "trampoline", [&](Layer g, const TmxObject& o) { Place(trampolinePrefab, PlacePoint(g, o)); });
  EachObject(map, "trap", [&](Layer g, const TmxObject& o) { PlaceSized(trapPrefab, g, o); });
  EachObject(map, "checkpoint", [&](Layer g, const TmxObject& o) { Place(checkpointPrefab, PlacePoint(g, o)); });

  // Remembers whether the layer held any object, which decides the right-hand bound at the end.
  bool bonusObjects = false;
  EachObject(map, "hidden_bonus_level", [&](Layer g, const TmxObject& o) {
      bonusObjects = true;
      const std::string& role = prop(o, "1");
      Vec3 p = PlacePoint(g, o);
      if (role == "isHiddenBonus") {
        gm.bonusMapPosition = p.x;
        // The level proper ends where the bonus area begins: with a marker at x = 150 on a map 200
        // wide, the bound is 150 while mapWidth stays 200.
        gm.mapBoundsMax = p.x;
        if (const MapVocabulary::BonusKind* k = MapVocabulary::FindBonusKind(prop(o, "2"))) gm.BonusLevelType = k->type;
      } else if (role == "enter") {
        Place(bonusEnterPrefab, p);
      } else if (role == "fall" || role == "clouds_enter") {
        // Both roles write the same position, so if a map has several such objects the last one
        // wins.
        gm.bonusFallPosition = {p.x, p.y};
      } else if (role == "exit") {
        Place(bonusExitPrefab, p);
      } else if (role == "spawn") {
        gm.bonusSpawnPosition = {p.x, p.y};
      } else if (role == "clouds_exit") {
        PlaceSized(bonusCloudsExitPrefab, g, o);
      } else if (role == "clouds_finish") {
        gm.bonusCloudsSpawn = {p.x, p.y};
      }
  });

  EachObject(map, "finish", [&](Layer g, const TmxObject& o) {
    // Only x comes from the map; the height is fixed, wherever the object was drawn vertically.
    Place(levelFinishPrefab, {PlacePoint(g, o).x, MapVocabulary::kFinishHeight, 0});
    gm.maxScore += MapVocabulary::kFinishScore;
  });

  // These layers need nothing but a template and a point. platform_horizontal is handled
  // separately because it also needs a distance.
  const std::pair<const char*, std::string MapLoader::*> platforms[] = {
      {"platform_motor_big", &MapLoader::quadPlatofrmPrefab},
      {"platform_motor", &MapLoader::jointPlatofrmPrefab},
      {"platform_zigzag", &MapLoader::zigZagPlatofrmPrefab},
      {"platform_gravity", &MapLoader::gravityPlatofrmPrefab},
      {"platform_vertical", &MapLoader::verticalPlatofrmPrefab},
      {"platform_vertical_multiple", &MapLoader::verticalMultiplePlatofrmPrefab},
  };
  // Every platform of the object knows the layer it came from (the summary names it).
  std::vector<PlatformSurface*> surfaces;
  auto nameLayer = [&surfaces](GameObject* go, const char* layer) {
    // Place may return null, and callers pass its result straight in.
    if (!go) return;
    surfaces.clear();
    go->GetComponentsInChildren<PlatformSurface>(surfaces, true);
    for (PlatformSurface* s : surfaces) s->layerName = layer;
  };
  for (auto& [name, templ] : platforms)
    EachObject(map, name, [&](Layer g, const TmxObject& o) { nameLayer(Place(this->*templ, PlacePoint(g, o)), name); });

  EachObject(map, "platform_horizontal", [&](Layer g, const TmxObject& o) {
    int distance = 0;
    if (!ParseDecimal(prop(o, "1"), distance)) {
      engine::Log::Error(Where(map, "platform_horizontal", o) + ": property \"1\" (travel distance) is \"" +
                         prop(o, "1") + "\", not a decimal integer; the platform is skipped");
      return;
    }
    GameObject* p = Place(horizontalPlatofrmPrefab, PlacePoint(g, o));
    nameLayer(p, "platform_horizontal");
    if (p)
      if (auto* m = p->GetComponent<MovingPlatformHorizontal>()) m->distance = distance;
  });

  // Without bonus objects the whole width is playable, so the bound equals mapWidth.
  if (!bonusObjects) gm.mapBoundsMax = static_cast<float>(map.width);
  gm.mapWidth = static_cast<float>(map.width);
}

void MapLoader::DrawTileLayers(const TmxMap&) {
  // The map's top-left corner sits at (0, cameraSize), one tile per world unit.
  engine::GameObject& tiles = gameObject().scene().CreateObject("TileLayers", &transform());
  tiles.transform().SetPosition({0, cameraSize, 0});
  engine::TileLayerRenderer::AddLayers(tiles, TiledMap, sortingOrder);
}
