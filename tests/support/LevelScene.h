/*
 * Gives a test a real App to step by whole frames, with helpers to find objects, place the player
 * and wait for a condition. Load must come first: it creates the app, ties GameManager to its
 * settings and loads the scene, and the other helpers use the app or the player unchecked.
 * GameManager is one instance for the whole process, so TearDown has to undo what would reach the
 * next test.
 */
#pragma once
// The game's level scene built from a fixture map, headless, driven frame by frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderBackend.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameManager.h"
#include "tests/game/player/PlayerWorld.h"

namespace testutil {

class LevelScene : public ::testing::Test {
 protected:
  static std::string Maps() { return std::string(GAME_SOURCE_DIR) + "/tests/game/maps"; }

  /// Builds "GameScene" on tests/game/maps/`map`, played as level `level`.
  void Load(const std::string& map, int level = 1) {
    engine::Log::SetEcho(false);
    engine::AppOptions options;
    options.headless = true;
    options.prefsDir = prefsDir.string();
    app = std::make_unique<engine::App>(options);
    playertest::AddBuildClips(app->audio());
    engine::InstallRender(app->scenes());
    engine::InstallPhysics(app->scenes());
    gm.SetPrefs(&app->settings());
    gm.checkpointReached = false;
    GameConfig config;
    config.assetsDir = std::string(GAME_SOURCE_DIR) + "/assets";
    config.mapsDir = Maps();
    config.mapOverride = Maps() + "/" + map;
    RegisterGameScenes(app->scenes(), config);
    // Set before the load, so that the scene is built with this level already current.
    gm.CurrentLevel = level;
    app->scenes().LoadSceneNow("GameScene");
    Frames(1);
  }
  void TearDown() override {
    // The app goes before its prefs folder is deleted. GameManager lives on, so its pointer to the
    // app's settings must be cleared too.
    app.reset();
    gm.SetPrefs(nullptr);
    gm.CurrentLevel = 1;
    std::filesystem::remove_all(prefsDir);
    engine::Log::SetEcho(true);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Frame();
  }
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
  /// Runs frames until `done` or `maxSeconds`; false when it never happened.
  bool Until(const std::function<bool()>& done, double maxSeconds) {
    // The condition is tested before each frame and once more after the last, so one already true
    // costs no frame and 1 s allows 60 frames.
    for (int i = 0, n = static_cast<int>(std::lround(maxSeconds * 60)); i < n; ++i) {
      if (done()) return true;
      app->Frame();
    }
    return done();
  }
  double Now() const { return app->context().time.time; }

  engine::GameObject* First(const std::string& name) {
    // Skips empty slots and objects already marked for destruction. The scene owns the result, so
    // look it up again after frames that may destroy it.
    for (auto& o : app->scenes().active().objects())
      if (o && o->name() == name && !o->isDestroyPending()) return o.get();
    return nullptr;
  }
  engine::GameObject& Player() { return *gm.player.get(); }
  engine::Rigidbody2D& PlayerBody() { return *Player().GetComponent<engine::Rigidbody2D>(); }
  engine::Vec3 PlayerPos() { return Player().transform().position(); }
  /// Puts the player, still, with his feet at `feet`.
  void PutPlayer(engine::Vec2 feet) {
    Player().transform().SetPosition({feet.x, feet.y, 0});
    // Without this the speed from before the move would carry on from the new place.
    PlayerBody().SetVelocity({0, 0});
  }
  static engine::Vec3 Pos(engine::GameObject* go) { return go->transform().position(); }

  // The process id and test name keep tests running in parallel out of each other's settings.
  std::filesystem::path prefsDir = std::filesystem::temp_directory_path() /
                                   ("level-scene-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<engine::App> app;
  GameManager& gm = GameManager::Instance();
};

}  // namespace testutil
