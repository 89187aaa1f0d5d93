#include "game/ui/OnScreenControls.h"

#include <algorithm>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/state/GameManager.h"
#include "game/state/GameOptions.h"
#include "game/state/StaticStrings.h"

void OnScreenControls::Start() { Refresh(); }

void OnScreenControls::Refresh() {
  const engine::SettingsStore* prefs = context().settings;
  if (!prefs) return;
  const GameOptions::TouchMode mode = GameOptions::Touch(*prefs);
  autoMode_ = mode == GameOptions::TouchMode::Auto;
  opacity_ = static_cast<float>(GameOptions::TouchOpacity(*prefs)) / 100.0f;
  const float scale = static_cast<float>(GameOptions::TouchSize(*prefs)) / 100.0f;
  // Each part grows from its own corner of the screen.
  if (engine::GameObject* p = pad.get()) {
    auto& rt = engine::RectTransform::Of(*p);
    if (!positionKnown_) {
      padPosition_ = rt.anchoredPosition();
      positionKnown_ = true;
    }
    // The pad's pivot is its centre: its corner keeps its margin from the screen's.
    const engine::Vec2 half{rt.sizeDelta().x / 2, rt.sizeDelta().y / 2};
    rt.SetAnchoredPosition({padPosition_.x - half.x + half.x * scale, padPosition_.y - half.y + half.y * scale});
    p->transform().SetLocalScale({scale, scale, 1});
  }
  float grown = 0;  // how far the buttons' top rises over its place at full size
  if (engine::GameObject* b = buttons.get()) {
    b->transform().SetLocalScale({scale, scale, 1});
    if (mode != GameOptions::TouchMode::Off) grown = std::max(0.0f, engine::RectTransform::Of(*b).sizeDelta().y * (scale - 1));
  }
  if (engine::GameObject* w = weapons.get()) {
    auto& rt = engine::RectTransform::Of(*w);
    if (!weaponsKnown_) {
      weaponsPosition_ = rt.anchoredPosition();
      weaponsKnown_ = true;
    }
    rt.SetAnchoredPosition({weaponsPosition_.x, weaponsPosition_.y + grown});
  }
  // "Never" takes the panel away at once; with the game's own switch off it stays as the
  // menus put it.
  if (mode == GameOptions::TouchMode::Off) gameObject().SetActive(false);
  else if (Allowed(prefs) && !gameObject().activeSelf()) gameObject().SetActive(true);
  appliedAlpha_ = -1;
  ApplyLook();
}

bool OnScreenControls::Allowed(const engine::SettingsStore* prefs) {
  return StaticStrings::EnableOnScreenControls && !(prefs && GameOptions::Touch(*prefs) == GameOptions::TouchMode::Off);
}

bool OnScreenControls::Drawn() const { return !autoMode_ || GameManager::Instance().touchInputLast; }

bool OnScreenControls::shown() const { return gameObject().activeInHierarchy() && Drawn(); }

void OnScreenControls::Update() {
  if (autoMode_) {
    const engine::Input* in = context().input;
    GameManager& gm = GameManager::Instance();
    if (in) {
      bool touched = false;
      engine::UiSystem* ui = engine::UiSystem::Find(scenes());
      for (const engine::Input::PointerEvent& e : in->pointerEvents()) {
        if (e.phase != engine::Input::PointerPhase::Press) continue;
        // A finger anywhere; the mouse when it works one of the controls.
        const engine::GameObject* on = ui ? ui->pointerPress(e.id) : nullptr;
        if (e.id > 0 || (on && on->transform().IsChildOf(gameObject().transform()))) touched = true;
      }
      if (touched) gm.touchInputLast = true;
      else if (in->anyKeyDown()) gm.touchInputLast = false;
    }
  }
  ApplyLook();
}

void OnScreenControls::ApplyLook() {
  const float alpha = Drawn() ? opacity_ : 0.0f;
  if (alpha == appliedAlpha_) return;
  appliedAlpha_ = alpha;
  // The tint carries the options' opacity; the controls' own colours (the pad's
  // UI_Alpha, a dimmed fire button) stay theirs.
  std::vector<engine::Graphic*> graphics;
  gameObject().GetComponentsInChildren<engine::Graphic>(graphics, true);
  for (engine::Graphic* g : graphics) g->SetTint({1, 1, 1, alpha});
}
