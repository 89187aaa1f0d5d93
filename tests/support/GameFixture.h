#pragma once
// The game's real scenes without an App, driven frame by frame: physics, drawing lists,
// the game's scene builders on a fixture map, silent audio, injected keys and pointers,
// an in-memory settings store, a platform that records the addresses it is asked to
// open, and GameManager set back to a fresh run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/SilentAudio.h"
#include "engine/core/Context.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/RenderBackend.h"
#include "engine/services/SettingsStore.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameManager.h"
#include "tests/support/HeadlessFrame.h"

namespace testutil {

class GameFixture : public ::testing::Test {
 public:
  engine::Context ctx;
  engine::Input input;
  engine::SilentAudio audio;
  engine::HeadlessPlatform platform;
  engine::SettingsStore prefs{""};
  engine::SceneManager scenes{ctx};

  /// Every level plays `map`, a file under tests/game/maps.
  explicit GameFixture(const std::string& map) {
    // The game's clip table when the build has made it.
    audio.LoadClips(std::string(GAME_BINARY_DIR) + "/assets");
    ctx.input = &input;
    ctx.audio = &audio;
    ctx.platform = &platform;
    ctx.settings = &prefs;
    engine::InstallPhysics(scenes);
    engine::InstallRender(scenes);
    GameConfig config;
    config.assetsDir = std::string(GAME_SOURCE_DIR) + "/assets";
    config.mapsDir = std::string(GAME_SOURCE_DIR) + "/tests/game/maps";
    config.mapOverride = config.mapsDir + "/" + map;
    RegisterGameScenes(scenes, config);
    GameManager& gm = GameManager::Instance();
    gm.SetPrefs(&prefs);
    gm.CurrentLevel = 1;
    gm.checkpointReached = false;
    gm.audioClipCheckpoint = nullptr;
    gm.score = 0;
    gm.coins = 0;
  }
  ~GameFixture() override { GameManager::Instance().SetPrefs(nullptr); }

  /// One frame of 1/60 s with the input queued since the last.
  void Frame() {
    input.BeginFrame();
    HeadlessFrame(scenes);
  }
  void Run(double seconds) {
    for (long n = std::lround(seconds * 60); n > 0; --n) Frame();
  }
};

}  // namespace testutil
