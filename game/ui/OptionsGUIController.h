#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Key.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
class SettingsStore;
}  // namespace engine
namespace GameOptions {
struct Percentage;
}

/// The options panel, the same in the menu and on the pause panel: music and sound
/// volumes, full screen, vsync and the frame-rate cap, the on-screen controls (mode,
/// size, opacity), the speedrun clock, and the way to the key and pad bindings. Every
/// change is stored at once and applied where it acts (the speedrun clock from the next
/// level on: a clock switched on midway would time a part of the level).
class OptionsGUIController : public engine::Component {
 public:
  /// What a row shows: its value's label and (sliders) its filled bar.
  struct Row {
    engine::Handle<engine::GameObject> value;
    engine::Handle<engine::GameObject> fill;
  };
  Row music, sound, display, vsync, frameCap, touchMode, touchSize, touchOpacity, speedrun;
  /// The panel's root (shown and hidden), and where focus starts when it opens.
  engine::Handle<engine::GameObject> gui, firstButton;
  /// Called after the panel closed (the pause panel takes the focus back).
  std::function<void()> onClose;
  /// The keys and pad panel: one row per action, its keys' and its buttons' labels.
  struct BindingRow {
    engine::Key action;
    engine::Handle<engine::GameObject> keys, pad;
  };
  std::vector<BindingRow> bindingRows;
  engine::Handle<engine::GameObject> bindingsGui;

  OptionsGUIController();
  void Start() override;
  /// Takes the key or pad button awaited for a binding.
  void Update() override;

  void ShowOptions();
  void CloseOptions();
  bool isOpen() const;
  /// Escape's way back: a wait for a key ends, else the keys panel closes, else the
  /// options close. False when none of them was open.
  bool Back();

  void ShowBindings();
  void CloseBindings();
  /// Every action back to its keys and buttons out of the box.
  void ResetBindings();
  /// Waits for the key (or pad button) to bind first to row `row`'s action.
  void CaptureKey(int row);
  void CapturePad(int row);
  bool bindingsOpen() const;
  /// The id of the action a key or button is awaited for, "" when none.
  std::string waitingAction() const;
  bool waitingForPad() const { return waitingPad_; }

  void MusicDown();
  void MusicUp();
  void SoundDown();
  void SoundUp();
  void ToggleFullscreen();
  void ToggleVsync();
  void NextFrameCap();
  void NextTouchMode();
  void TouchSizeDown();
  void TouchSizeUp();
  void TouchOpacityDown();
  void TouchOpacityUp();
  void ToggleSpeedrun();
  /// A slider's bar was pressed or dragged at `fraction` (0 left end, 1 right end).
  void SetSlider(const engine::GameObject& bar, float fraction);

  /// Shows every value as stored.
  void Refresh();

 private:
  engine::SettingsStore* prefs() const;
  /// One step of the setting's own size up (1) or down (-1).
  void StepPercent(const GameOptions::Percentage& p, int direction);
  void Changed();
  void RefreshBindings();
  void StartWaiting(int row, bool pad);
  void StopWaiting();
  int waitingRow_ = -1;
  bool waitingPad_ = false;
};

/// On a slider's bar: a press or drag sets the value at the pointer.
class OptionSlider : public engine::Component, public engine::IPointerDownHandler, public engine::IDragHandler {
 public:
  engine::Handle<OptionsGUIController> options;
  void OnPointerDown(const engine::PointerEventData& e) override { Set(e); }
  void OnDrag(const engine::PointerEventData& e) override { Set(e); }

 private:
  void Set(const engine::PointerEventData& e);
};
