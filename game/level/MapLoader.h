#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
namespace tmx {
struct TmxLoadResult;
struct TmxMap;
struct TmxObject;
struct TmxObjectGroup;
}  // namespace tmx
}  // namespace engine

/// The level builder: loads the map of the current level, draws its tile layers under
/// its own object and turns the map's object layers into the level's objects.
class MapLoader : public engine::Component {
 public:
  MapLoader();
  ~MapLoader() override;

  // Object templates, by template name.
  std::string physicsPrefab = "PhysicsCollider";
  std::string enemyObstaclePrefab = "EnemyObstacle";
  std::string playerPrefab = "Player";
  std::string cactusPrefab = "Cactus";
  std::string cannonPrefab = "Snowman";
  std::string mushroomPrefab = "Worm";
  std::string TamaPrefab = "Tamrel";
  std::string snailPrefab = "Snail";
  std::string turtlePrefab = "Turtle";
  std::string frogPrefab = "Frog";
  std::string hedgehogPrefab = "Hedgehog";
  std::string spiderPrefab = "Spider";
  std::string birdPrefab = "Bird";
  std::string verticalBirdPrefab = "VerticalBird";
  std::string beePrefab = "Bee";
  std::string chainPrefab = "Chain";
  std::string chainLongPrefab = "ChainLong";
  std::string fireballPrefab = "Fireball";
  std::string sawPrefab = "Saw";
  std::string flyingFishPrefab = "FlyingFish";
  std::string fallingBlockPrefab = "FallingBlock";
  std::string seaBombPrefab = "SeaBomb";
  std::string seaFishPrefab = "SeaFish";
  std::string octopusPrefab = "Octopus";
  std::string crabPrefab = "Crab";
  std::string ghostPrefab = "Ghost";
  std::string stonePrefab = "Stone";
  std::string boss1Prefab = "Boss1", boss2Prefab = "Boss2", boss3Prefab = "Boss3", boss4Prefab = "Boss4";
  std::string boss5Prefab = "Boss5", boss6Prefab = "Boss6", boss7Prefab = "Boss7", boss8Prefab = "Boss8";
  std::string bonusBlockPrefab = "BonusBlock";
  std::string hiddenBlockPrefab = "HiddenBlock";
  std::string destroyBlockPrefab = "DestroyBlock";
  std::string standBlockPrefab = "StandBlock";
  std::string coinPrefab = "Coin";
  std::string trampolinePrefab = "Trampoline";
  std::string trapPrefab = "Trap";
  std::string checkpointPrefab = "Checkpoint";
  std::string bonusEnterPrefab = "BonusEnter";
  std::string bonusExitPrefab = "BonusExit";
  std::string bonusCloudsExitPrefab = "BonusCloudsExit";
  std::string levelFinishPrefab = "LevelFinish";
  std::string quadPlatofrmPrefab = "QuadPlatform";
  std::string jointPlatofrmPrefab = "JointPlatform";
  std::string zigZagPlatofrmPrefab = "ZigZagPlatform";
  std::string gravityPlatofrmPrefab = "GravityPlatform";
  std::string verticalPlatofrmPrefab = "VerticalPlatform";
  std::string verticalMultiplePlatofrmPrefab = "VerticalMultiplePlatform";
  std::string horizontalPlatofrmPrefab = "HorizontalPlatform";

  /// Drawing order of the tile layers.
  int sortingOrder = 0;
  /// Folder of the level maps: "level01.tmx" ... "level80.tmx".
  std::string MapsPath;
  /// The game's assets: maps may use tile sets and pictures under it.
  std::string AssetsPath;
  /// A map file to build instead of the current level's (the headless runner's --map).
  std::string mapFileOverride;
  int CurrentMap = 0;
  float cameraSize = 0;
  /// The loaded map, kept after loading.
  std::shared_ptr<const engine::tmx::TmxMap> TiledMap;

  void Start() override;
  /// Clears what was built under this object and builds the current map.
  void LoadMap();
  void UnloadCurrentMap();
  /// Builds the level from a loaded map.
  void OnMapLoaded(std::shared_ptr<const engine::tmx::TmxMap> map);

  /// Path of the map of `level` under `folder`.
  static std::string MapFileFor(const std::string& folder, int level);
  /// Reads a level map and refuses, with the reason, one that cannot be built as the
  /// editor shows it: a tile set picture missing on disk, or an object that CheckMap refuses.
  /// Tile sets and pictures are read only from the map's folder or under `assetsDir`.
  static engine::tmx::TmxLoadResult ReadMap(const std::string& path, const std::string& assetsDir);
  /// The first object of the map's level layers that cannot be built as the editor draws
  /// it, named with the map, layer and object: a rotation other than a quarter turn, or
  /// a polygon, polyline or point where a collider rectangle is needed. Empty when none.
  static std::string CheckMap(const engine::tmx::TmxMap& map);
  /// Set when the last LoadMap could not build a level (and the menu was asked for).
  const std::string& loadError() const { return loadError_; }

 private:
  engine::GameObject* Place(const std::string& templ, engine::Vec3 pos);
  engine::GameObject* PlaceSized(const std::string& templ, const engine::tmx::TmxObjectGroup& layer,
                                 const engine::tmx::TmxObject& o);
  engine::Vec3 PlacePoint(const engine::tmx::TmxObjectGroup& layer, const engine::tmx::TmxObject& o) const;
  void Refuse(const std::string& why);
  void BuildLayers(const engine::tmx::TmxMap& map);
  void DrawTileLayers(const engine::tmx::TmxMap& map);
  std::string loadError_;
};
