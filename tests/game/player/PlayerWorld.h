#pragma once
// A small level built in code and run through the real engine: camera, HUD controller,
// music manager, ground pieces from the level templates and the player template.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "tests/support/TempDir.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/audio/GameMusicManager.h"
#include "game/camera/CameraFollowPlayer.h"
#include "game/camera/MainCamera.h"
#include "game/level/LevelTemplates.h"
#include "game/objects/PhysicsColliderObject.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "game/ui/GameMenusController.h"

namespace playertest {

/// The level's ground surface, as in a typical map.
constexpr float kGroundY = -7;

/// Clips named after the build's sound files (assets/sounds/*.sfx, assets/music/*.abc),
/// with lengths of our choosing: music 20 s, the star 10 s, effects 0.5 s.
inline void AddBuildClips(engine::AudioSystem& audio) {
  namespace fs = std::filesystem;
  const fs::path assets = fs::path(GAME_SOURCE_DIR) / "assets";
  for (const char* folder : {"sounds", "music"})
    for (const auto& e : fs::directory_iterator(assets / folder)) {
      std::string ext = e.path().extension().string();
      if (ext != ".sfx" && ext != ".abc") continue;
      std::string name = e.path().stem().string();
      bool music = ext == ".abc";
      float length = music ? (name == "StarMusic" ? 10.0f : 20.0f) : 0.5f;
      audio.AddClip(name, length, music ? engine::ClipKind::Music : engine::ClipKind::Effect);
    }
}

struct Ground {
  float x, top, width, height;
};

/// The fixture. Build() lays out the scene; Frames() advances it 1/60 s at a time.
class PlayerWorld : public ::testing::Test {
 protected:
  static engine::AppOptions Options(const testutil::TempDir& prefs) {
    engine::AppOptions o;
    o.headless = true;
    o.prefsDir = prefs.Path().string();
    return o;
  }

  PlayerWorld() : app(Options(prefs)), gm(GameManager::Instance()) {
    engine::Log::SetEcho(false);
    engine::InstallPhysics(app.scenes());
    RegisterLevelTemplates(app.scenes().templates());
    AddBuildClips(app.audio());
    gm.SetPrefs(&app.settings());
    gm.CurrentLevel = 1;
    gm.checkpointReached = false;
    gm.mapBoundsMax = 200;
    savedTimeForLevel = StaticStrings::TimeForLevel;
  }
  ~PlayerWorld() override {
    StaticStrings::TimeForLevel = savedTimeForLevel;
    gm.checkpointReached = false;
    gm.checkpointIsSwimming = false;
    gm.SetPrefs(nullptr);
    engine::Log::SetEcho(true);
  }

  /// Builds and loads the scene: ground pieces, then the player at `start` (when
  /// `withPlayer`), and runs the first frame (every Start).
  void Build(std::vector<Ground> ground, engine::Vec2 start, bool withPlayer = true) {
    app.scenes().Register("PlayerTest", [this, ground, start, withPlayer](engine::Scene& s) {
      engine::GameObject& camera = s.CreateObject("Main Camera");
      camera.SetTag("MainCamera");
      camera.AddComponent<engine::Camera>().orthographicSize = kLevelCameraSize;
      camera.AddComponent<CameraFollowPlayer>().followObject = true;

      engine::GameObject& menusObject = s.CreateObject("GameMenusController");
      menus = &menusObject.AddComponent<GameMenusController>();
      auto panel = [&s](const char* name) {
        engine::GameObject& p = s.CreateObject(name);
        p.SetActive(false);
        return &p;
      };
      menus->MainGUI = panel("MainGUI");
      menus->HurryUpGUI = panel("HurryUpGUI");
      engine::GameObject* timeout = panel("TimeoutGUI");
      menus->TimeoutGUI = timeout;
      engine::GameObject& label = s.CreateObject("TimeoutText", &timeout->transform());
      label.AddComponent<engine::Text>();
      menus->TimeoutText = &label;

      engine::GameObject& musicObject = s.CreateObject("GameMusicManager");
      auto& source = musicObject.AddComponent<engine::AudioSource>();
      source.loop = true;
      source.playOnAwake = false;
      source.SetVolume(0.8f);
      music = &musicObject.AddComponent<GameMusicManager>();

      for (const Ground& g : ground) {
        engine::GameObject* piece =
            app.scenes().templates().Instantiate(s, "PhysicsCollider", {g.x, g.top, 0});
        auto* box = piece->GetComponent<engine::BoxCollider2D>();
        box->SetSize({g.width, g.height});
        box->SetOffset({g.width / 2, -g.height / 2});
        // As the level builder does: the edge markers go beside the sized piece.
        piece->GetComponent<PhysicsColliderObject>()->setEnemyObstaclesPositions();
      }
      if (withPlayer) {
        engine::GameObject* p = app.scenes().templates().Instantiate(s, "Player", {start.x, start.y, 0});
        player = p->GetComponent<PlayerController>();
        body = p->GetComponent<engine::Rigidbody2D>();
      }
    });
    app.scenes().LoadSceneNow("PlayerTest");
    Frames(1);
  }

  /// A long flat ground at kGroundY and the player standing on it at x.
  void BuildFlat(float x = 3) {
    Build({{-10, kGroundY, 300, 2}}, {x, kGroundY});
    Frames(5);  // lands: the feet touch the ground
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.Frame();
  }
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
  /// Runs frames until `done` or `maxSeconds`; false when it never happened.
  bool Until(const std::function<bool()>& done, double maxSeconds) {
    for (int i = 0, n = static_cast<int>(std::lround(maxSeconds * 60)); i < n; ++i) {
      if (done()) return true;
      app.Frame();
    }
    return done();
  }
  void Press(engine::Key k) { app.input().QueueKey(k, true); }
  void Release(engine::Key k) { app.input().QueueKey(k, false); }

  engine::Vec3 Pos() const { return player->transform().position(); }
  engine::Vec2 Vel() const { return body->velocity(); }
  std::string Shown() const {
    return player->spriteObject->GetComponent<engine::SpriteRenderer>()->sprite().name();
  }
  engine::SilentAudio& audio() { return static_cast<engine::SilentAudio&>(app.audio()); }
  int Count(const std::string& objectName) {
    int n = 0;
    for (auto& o : app.scenes().active().objects())
      if (o && o->name() == objectName && !o->isDestroyPending()) ++n;
    return n;
  }
  int Played(const std::string& clip) {
    int n = 0;
    for (const std::string& s : audio().EffectNames()) n += s == clip;
    return n;
  }

  testutil::TempDir prefs{"player"};  // before the app, which stores there; removed after it
  engine::App app;
  GameManager& gm;
  GameMenusController* menus = nullptr;
  GameMusicManager* music = nullptr;
  PlayerController* player = nullptr;
  engine::Rigidbody2D* body = nullptr;
  int savedTimeForLevel = 0;
};

}  // namespace playertest
