#pragma once
// The real level scene on a flat fixture map, driven frame by frame: silent audio,
// injected keys and pointers, an in-memory settings store. For the HUD's controls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/SilentAudio.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/RenderBackend.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/player/PlayerController.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "tests/support/GameFixture.h"

namespace leveltest {

class LevelScene : public testutil::GameFixture {
 protected:
  bool savedUnlimited = StaticStrings::UnlimitedWeapons;

  LevelScene() : GameFixture("flat_touch.tmx") { StaticStrings::UnlimitedWeapons = false; }
  ~LevelScene() override { StaticStrings::UnlimitedWeapons = savedUnlimited; }

  /// Loads level 1 with the player at `size` and plays through the get-ready panel.
  void Play(int size) {
    prefs.SetString(StaticStrings::PrefsPlayerState, std::to_string(size) + ";1");
    GameManager::Instance().CurrentLevel = 1;
    scenes.LoadSceneNow("GameScene");
    Run(0.6);
    ASSERT_TRUE(GameManager::Instance().gameStarted);
  }
  PlayerController& Player() { return *GameManager::Instance().playerController; }
  engine::Vec3 PlayerAt() { return Player().transform().position(); }
  engine::GameObject& Named(const char* name) {
    engine::GameObject* go = scenes.Find(name);
    EXPECT_NE(go, nullptr) << name;
    return *go;
  }
  std::string Label(const char* name) { return Named(name).GetComponent<engine::Text>()->text(); }
  float Alpha(const char* name) { return Named(name).GetComponent<engine::Image>()->color.a; }
  int Count(const char* name) {
    int n = 0;
    for (const auto& o : scenes.active().objects())
      if (o && !o->isDestroyPending() && o->name() == name) ++n;
    return n;
  }

  /// Where (x, y), in the control's own units from its centre, is in the window.
  engine::Vec2 On(const char* control, engine::Vec2 local = {0, 0}) {
    auto* rt = Named(control).GetComponent<engine::RectTransform>();
    engine::Rect r = rt->rect();
    return rt->LocalToScreen({r.x + r.w / 2 + local.x, r.y + r.h / 2 + local.y});
  }
  void Pointer(engine::Input::PointerPhase phase, int id, engine::Vec2 at) { input.QueuePointer({phase, id, at}); }
  void Down(int id, engine::Vec2 at) { Pointer(engine::Input::PointerPhase::Press, id, at); }
  void Move(int id, engine::Vec2 at) { Pointer(engine::Input::PointerPhase::Move, id, at); }
  void Up(int id, engine::Vec2 at) { Pointer(engine::Input::PointerPhase::Release, id, at); }
};

}  // namespace leveltest
