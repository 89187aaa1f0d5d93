#include "game/scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/level/LevelTemplates.h"
#include "game/level/MapLoader.h"

void RegisterGameScenes(engine::SceneManager& scenes, const GameConfig& config) {
  RegisterLevelTemplates(scenes.templates());
  scenes.Register("GameScene", [config](engine::Scene& s) { BuildGameScene(s, config); });
  scenes.Register("MenuScene", [config](engine::Scene& s) { BuildMenuScene(s, config); });
}

void BuildGameScene(engine::Scene& scene, const GameConfig& config) {
  // The level builder loads the map of the current level at its start and creates the
  // level's objects; the camera's start (created after it) runs before the player's.
  auto& loader = scene.CreateObject("MapLoader").AddComponent<MapLoader>();
  loader.MapsPath = config.mapsDir;
  loader.mapFileOverride = config.mapOverride;
}

void BuildMenuScene(engine::Scene& scene, const GameConfig&) { scene.CreateObject("MenuController"); }
