#pragma once
#include <string>

namespace engine {
class SceneManager;
class Scene;
}  // namespace engine

/// What the scene builders need to know about this run.
struct GameConfig {
  std::string assetsDir;       // SVG art, tile sets, maps
  std::string builtAssetsDir;  // sounds, music and the clip table made by the build
  std::string mapsDir;         // level maps: levelNN.tmx
  std::string mapOverride;     // build this map file instead of the current level's
};

/// Registers the game's templates and scenes ("StartScene", "MenuScene", "GameScene").
void RegisterGameScenes(engine::SceneManager& scenes, const GameConfig& config);

/// The level scene, in the order its parts take effect at start.
void BuildGameScene(engine::Scene& scene, const GameConfig& config);
/// The start-up scene: the loading screen and its controller, pointed at the servers
/// the deployment settings name; one second later it hands over to the menu.
void BuildStartScene(engine::Scene& scene, const GameConfig& config);
/// The menu scene.
void BuildMenuScene(engine::Scene& scene, const GameConfig& config);
