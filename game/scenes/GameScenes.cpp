#include "game/scenes/GameScenes.h"

#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/DeploymentSettings.h"
#include "game/audio/GameMusicManager.h"
#include "game/camera/BackgroundSpriteMove.h"
#include "game/camera/CameraFollowPlayer.h"
#include "game/camera/GameBackground.h"
#include "game/camera/MainCamera.h"
#include "game/level/LevelTemplates.h"
#include "game/level/MapLoader.h"
#include "game/scenes/AdsInterface.h"
#include "game/scenes/GameInterface.h"
#include "game/state/GameManager.h"
#include "game/scenes/MenuInterface.h"
#include "game/startup/LoadGame.h"
#include "game/state/StaticStrings.h"
#include "game/state/Tags.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/StartGame.h"

namespace {

/// A background pair: [near layer, far layer].
GameBackground::Pair BackPair(const std::string& name) {
  return {"backgrounds/" + name + "_near", "backgrounds/" + name + "_far"};
}

// Background pictures are 20 x 12 units; scaled by 1.4 they are 28 units wide, more than
// the 27.6-unit view, so a tile that leapfrogs is already out of sight, and 16.8 high.
constexpr float kBackgroundScale = 1.4f;

/// One parallax layer under the camera: two tiles naming each other.
engine::GameObject& BackgroundLayer(engine::Scene& s, engine::GameObject& camera, const char* name, bool near,
                                    const std::string& sprite, int order) {
  engine::GameObject& layer = s.CreateObject(name, &camera.transform());
  engine::GameObject* tiles[2];
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& t = s.CreateObject(std::string(name) + "_tile" + std::to_string(i), &layer.transform());
    t.transform().SetLocalScale({kBackgroundScale, kBackgroundScale, 1});
    t.transform().SetLocalPosition({i * 20 * kBackgroundScale - 0.0625f * i, 0, 0});
    auto& r = t.AddComponent<engine::SpriteRenderer>(sprite);
    r.sortingLayer = -10;
    r.sortingOrder = order;
    tiles[i] = &t;
  }
  for (int i = 0; i < 2; ++i) {
    auto& move = tiles[i]->AddComponent<BackgroundSpriteMove>();
    move.secondBack = tiles[1 - i];
    move.BackgroundObject = &camera;
    move.isForeground = near;
  }
  return layer;
}

/// The level's fixed view shape, so a screen of interface sits on the same view as the
/// level's panels.
void FixedViewCamera(engine::Scene& scene) {
  engine::GameObject& camera = scene.CreateObject("Main Camera");
  camera.SetTag(Tags::MainCamera);
  auto& cam = camera.AddComponent<engine::Camera>();
  cam.orthographicSize = kLevelCameraSize;
  cam.backgroundColor = {0, 0, 0, 1};
  const float s = kLevelCameraSize;
  cam.SetOrthographicProjection(-s * kLevelAspect, s * kLevelAspect, -s, s);
}

}  // namespace

void RegisterGameScenes(engine::SceneManager& scenes, const GameConfig& config) {
  RegisterLevelTemplates(scenes.templates());
  RegisterInterfaceTemplates(scenes.templates());
  scenes.Register("StartScene", [config](engine::Scene& s) { BuildStartScene(s, config); });
  scenes.Register("GameScene", [config](engine::Scene& s) { BuildGameScene(s, config); });
  scenes.Register("MenuScene", [config](engine::Scene& s) { BuildMenuScene(s, config); });
}

void BuildGameScene(engine::Scene& scene, const GameConfig& config) {
  if (const auto& starting = GameManager::Instance().levelStarting) starting();
  // Order of effect at start: the menus controller registers and runs time; the level
  // builder loads the map and creates the level's objects (the player among them); the
  // camera, created before the player, starts before him.
  BuildGameInterface(scene, scene.CreateObject("GameMenusController").AddComponent<GameMenusController>());
  // The advert controller and its status overlay: the run's first level keeps them.
  BuildAdsObjects(scene);

  engine::GameObject& music = scene.CreateObject("GameMusicManager");
  auto& channel = music.AddComponent<engine::AudioSource>();
  channel.loop = true;
  channel.playOnAwake = false;
  channel.SetVolume(0.8f);
  music.AddComponent<GameMusicManager>();

  auto& loader = scene.CreateObject("MapLoader").AddComponent<MapLoader>();
  loader.MapsPath = config.mapsDir;
  loader.AssetsPath = config.assetsDir;
  loader.mapFileOverride = config.mapOverride;

  engine::GameObject& camera = scene.CreateObject("Main Camera");
  camera.SetTag(Tags::MainCamera);
  auto& cam = camera.AddComponent<engine::Camera>();
  cam.orthographicSize = kLevelCameraSize;
  cam.backgroundColor = {0.53f, 0.80f, 0.96f, 1};
  auto& back = camera.AddComponent<GameBackground>();
  back.world1 = BackPair("world1");
  // Worlds 2 to 4 share the first world's hills until their own pictures are drawn.
  back.world2 = back.world3 = back.world4 = back.world1;
  back.castle = BackPair("castle");
  back.bonus1 = BackPair("bonus_underground");
  back.bonus2 = BackPair("bonus_clouds");
  back.bonus3 = BackPair("bonus_water");
  back.back1 = back.world1[0];
  back.back2 = back.world1[1];
  auto& follow = camera.AddComponent<CameraFollowPlayer>();
  follow.followObject = true;
  follow.background1 = &BackgroundLayer(scene, camera, "background1", true, back.back1, 1);
  follow.background2 = &BackgroundLayer(scene, camera, "background2", false, back.back2, 0);
}

void BuildMenuScene(engine::Scene& scene, const GameConfig& config) {
  FixedViewCamera(scene);
  engine::GameObject& controller = scene.CreateObject("MenuController");
  auto& music = controller.AddComponent<engine::AudioSource>();
  if (engine::AudioSystem* audio = scene.manager().context().audio) music.clip = audio->FindClip("MenuMusic");
  music.loop = true;
  music.playOnAwake = true;
  music.SetVolume(0.8f);
  auto& menu = controller.AddComponent<StartGame>();
  // With a map given for the run, every level plays it.
  if (config.mapOverride.empty())
    menu.levelHasMap = [folder = config.mapsDir](int n) { return std::filesystem::exists(MapLoader::MapFileFor(folder, n)); };
  BuildMenuInterface(scene, menu);
}

namespace {
/// A server's request prefix: its base address (without a trailing "/") and `path`;
/// empty when the deployment names no server.
std::string RequestPrefix(const engine::DeploymentSettings* d, const char* setting, const char* path) {
  if (!d || !d->Has(setting)) return {};
  std::string base = d->GetString(setting);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base.empty() ? std::string() : base + path;
}
}  // namespace

void BuildStartScene(engine::Scene& scene, const GameConfig&) {
  FixedViewCamera(scene);
  auto& load = scene.CreateObject("LoadGame").AddComponent<LoadGame>();
  const engine::DeploymentSettings* d = scene.manager().context().deployment;
  load.ServerUrl = RequestPrefix(d, StaticStrings::kStartupServer, "/AppStore/Load.php?game=");
  load.AdsServer = RequestPrefix(d, StaticStrings::kAdsServer, "/index.php?PackageName=");
  if (d && d->Has(StaticStrings::kServerTimeoutMs) && d->GetInt(StaticStrings::kServerTimeoutMs) > 0)
    load.requestTimeoutSeconds = d->GetInt(StaticStrings::kServerTimeoutMs) / 1000.0;
  BuildStartInterface(scene, load);
}
