/*
 * Shows the stored options on a panel and writes the player's changes back to the settings store.
 * A button press or a slider drag changes one stored value, then Changed applies audio and
 * display, updates the level's touch controls and redraws the rows from the current state. Key
 * bindings have a panel of their own: a capture started in the input system is polled by Update,
 * and a press of the awaited kind is bound, stored and made live. The two halves of that wait are
 * tied by waitingRow_, which is an index into bindingRows, or -1 when nothing is awaited.
 */
#include "game/ui/OptionsGUIController.h"

#include <algorithm>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/GameBindings.h"
#include "game/state/GameManager.h"
#include "game/state/GameOptions.h"
#include "game/state/StaticStrings.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/OnScreenControls.h"

namespace {

// A row whose object is gone or has no Text is skipped, so a panel may leave rows out.
void SetLabel(const OptionsGUIController::Row& row, const std::string& text) {
  if (engine::GameObject* go = row.value.get())
    if (auto* t = go->GetComponent<engine::Text>()) t->SetText(text);
}

void SetFill(const OptionsGUIController::Row& row, float amount) {
  if (engine::GameObject* go = row.fill.get())
    if (auto* image = go->GetComponent<engine::Image>()) image->fillAmount = amount;
}

std::string Percent(int v) { return std::to_string(v) + " %"; }

// Maps min to 0 and max to 1: with a range of 50 to 150, 75 gives 0.25. The two limits must
// differ, as their distance is the divisor.
float Fraction(int v, const GameOptions::Percentage& p) {
  return static_cast<float>(v - p.min) / static_cast<float>(p.max - p.min);
}

/// A percentage setting and the slider row that shows it.
struct PercentRow {
  const GameOptions::Percentage& setting;
  // A pointer to member rather than to a row, so one constant table serves any controller; it is
  // resolved with this->*row.
  OptionsGUIController::Row OptionsGUIController::*row;
};
// Refresh draws and SetSlider accepts only the rows listed here, so a new percentage slider needs
// an entry as well as its Down and Up methods.
constexpr PercentRow kPercentRows[] = {
    {GameOptions::kMusicPercent, &OptionsGUIController::music},
    {GameOptions::kSoundPercent, &OptionsGUIController::sound},
    {GameOptions::kTouchSizePercent, &OptionsGUIController::touchSize},
    {GameOptions::kTouchOpacityPercent, &OptionsGUIController::touchOpacity},
};

}  // namespace

// The actions are registered under string names, so renaming a C++ method leaves its registered
// name unchanged until the string is edited too.
OptionsGUIController::OptionsGUIController() {
  Method("ShowOptions", &OptionsGUIController::ShowOptions);
  Method("CloseOptions", &OptionsGUIController::CloseOptions);
  Method("MusicDown", &OptionsGUIController::MusicDown);
  Method("MusicUp", &OptionsGUIController::MusicUp);
  Method("SoundDown", &OptionsGUIController::SoundDown);
  Method("SoundUp", &OptionsGUIController::SoundUp);
  Method("ToggleFullscreen", &OptionsGUIController::ToggleFullscreen);
  Method("ToggleVsync", &OptionsGUIController::ToggleVsync);
  Method("NextFrameCap", &OptionsGUIController::NextFrameCap);
  Method("NextTouchMode", &OptionsGUIController::NextTouchMode);
  Method("TouchSizeDown", &OptionsGUIController::TouchSizeDown);
  Method("TouchSizeUp", &OptionsGUIController::TouchSizeUp);
  Method("TouchOpacityDown", &OptionsGUIController::TouchOpacityDown);
  Method("TouchOpacityUp", &OptionsGUIController::TouchOpacityUp);
  Method("ToggleSpeedrun", &OptionsGUIController::ToggleSpeedrun);
  Method("ShowBindings", &OptionsGUIController::ShowBindings);
  Method("CloseBindings", &OptionsGUIController::CloseBindings);
  Method("ResetBindings", &OptionsGUIController::ResetBindings);
  Method("CaptureKey", &OptionsGUIController::CaptureKey);
  Method("CapturePad", &OptionsGUIController::CapturePad);
}

void OptionsGUIController::Start() { Refresh(); }

engine::SettingsStore* OptionsGUIController::prefs() const { return context().settings; }

void OptionsGUIController::ShowOptions() {
  Refresh();
  if (engine::GameObject* g = gui.get()) g->SetActive(true);
}

// The bindings go first so that a running capture ends with the panel. onClose is called last,
// when both panels are already hidden, and also when the options were not open.
void OptionsGUIController::CloseOptions() {
  CloseBindings();
  if (engine::GameObject* g = gui.get()) g->SetActive(false);
  if (onClose) onClose();
}

bool OptionsGUIController::isOpen() const {
  engine::GameObject* g = gui.get();
  return g && g->activeInHierarchy();
}

// Undoes one layer per call, innermost first: an awaited press, then the bindings panel, then the
// options. With all three up, three calls return true and the fourth returns false, which tells
// the caller that nothing here used the press.
bool OptionsGUIController::Back() {
  if (waitingRow_ >= 0) {
    StopWaiting();
    return true;
  }
  if (bindingsOpen()) {
    CloseBindings();
    return true;
  }
  if (isOpen()) {
    CloseOptions();
    return true;
  }
  return false;
}

bool OptionsGUIController::bindingsOpen() const {
  engine::GameObject* g = bindingsGui.get();
  return g && g->activeInHierarchy();
}

void OptionsGUIController::ShowBindings() {
  RefreshBindings();
  if (engine::GameObject* g = bindingsGui.get()) g->SetActive(true);
}

void OptionsGUIController::CloseBindings() {
  StopWaiting();
  if (engine::GameObject* g = bindingsGui.get()) g->SetActive(false);
}

// The wait is ended first, otherwise the next captured press would still be bound over the fresh
// defaults.
void OptionsGUIController::ResetBindings() {
  StopWaiting();
  engine::Context& ctx = context();
  if (ctx.settings) GameBindings::Store(*ctx.settings, engine::KeyBindings::Defaults());
  GameBindings::Apply(ctx);
  RefreshBindings();
}

void OptionsGUIController::CaptureKey(int row) { StartWaiting(row, false); }
void OptionsGUIController::CapturePad(int row) { StartWaiting(row, true); }

// A row out of range, or no input system, leaves a wait already running as it was. Otherwise the
// old wait is stopped before the new row is set, because StopWaiting resets waitingRow_ to -1.
void OptionsGUIController::StartWaiting(int row, bool pad) {
  if (row < 0 || row >= static_cast<int>(bindingRows.size())) return;
  engine::Input* in = context().input;
  if (!in) return;
  StopWaiting();
  waitingRow_ = row;
  waitingPad_ = pad;
  in->StartCapture();
  RefreshBindings();
}

// Does nothing when no row waits, so callers need not check first. The row is cleared before the
// redraw, so its label goes back from the prompt to the bound key.
void OptionsGUIController::StopWaiting() {
  if (waitingRow_ < 0) return;
  waitingRow_ = -1;
  if (engine::Input* in = context().input) {
    in->StopCapture();
    // The result is thrown away so that a press already captured cannot be taken by the next wait.
    in->TakeCaptured();
  }
  RefreshBindings();
}

// Empty when nothing is awaited, and also when the row's action is not in kActions.
std::string OptionsGUIController::waitingAction() const {
  if (waitingRow_ < 0) return {};
  const engine::Key action = bindingRows[static_cast<std::size_t>(waitingRow_)].action;
  for (const GameBindings::Action& a : GameBindings::kActions)
    if (a.key == action) return a.id;
  return {};
}

void OptionsGUIController::Update() {
  if (waitingRow_ < 0) return;
  engine::Context& ctx = context();
  engine::Input* in = ctx.input;
  // The bindings panel can disappear without CloseBindings, for instance when a parent object is
  // hidden; the capture must not outlive it.
  if (!in || !bindingsOpen()) {
    StopWaiting();
    return;
  }
  // A click anywhere gives up (the mouse went elsewhere).
  for (const engine::Input::PointerEvent& e : in->pointerEvents())
    if (e.phase == engine::Input::PointerPhase::Press) {
      StopWaiting();
      return;
    }
  const engine::Input::Captured c = in->TakeCaptured();
  using Capture = engine::Input::Capture;
  if (c.kind == Capture::None) return;
  if (c.kind == Capture::Cancelled) {
    StopWaiting();
    return;
  }
  if ((c.kind == Capture::PadButton) != waitingPad_) {
    in->StartCapture();  // a key while a pad button is awaited, or the other way: wait on
    return;
  }
  // The change is made on a copy, which is stored and then replaces the live bindings as a whole.
  engine::KeyBindings b = in->bindings();
  const engine::Key action = bindingRows[static_cast<std::size_t>(waitingRow_)].action;
  if (waitingPad_) GameBindings::BindPadButton(b, action, c.code);
  else GameBindings::BindKey(b, action, c.code);
  if (ctx.settings) GameBindings::Store(*ctx.settings, b);
  in->bindings() = b;
  // The press was already taken above, so only the row is cleared. This must come before
  // RefreshBindings, or the label would keep its prompt.
  waitingRow_ = -1;
  RefreshBindings();
}

void OptionsGUIController::RefreshBindings() {
  const engine::Input* in = context().input;
  if (!in) return;
  for (std::size_t i = 0; i < bindingRows.size(); ++i) {
    const BindingRow& row = bindingRows[i];
    const bool waiting = waitingRow_ == static_cast<int>(i);
    // A temporary Row with no fill object lets SetLabel serve the binding labels. Only the awaited
    // column shows a prompt; the other keeps its binding.
    SetLabel({row.keys, {}}, waiting && !waitingPad_ ? "Press a key..." : GameBindings::KeysText(in->bindings(), row.action));
    SetLabel({row.pad, {}}, waiting && waitingPad_ ? "Press a button..." : GameBindings::PadText(in->bindings(), row.action));
  }
}

// Moves the stored value one step, with direction -1 or 1: at step 10, 70 becomes 80. The sum is
// not limited here but handed to SetPercent as it is.
void OptionsGUIController::StepPercent(const GameOptions::Percentage& p, int direction) {
  engine::SettingsStore* s = prefs();
  if (!s) return;
  GameOptions::SetPercent(*s, p, GameOptions::PercentOf(*s, p) + direction * p.step);
  Changed();
}

void OptionsGUIController::MusicDown() { StepPercent(GameOptions::kMusicPercent, -1); }
void OptionsGUIController::MusicUp() { StepPercent(GameOptions::kMusicPercent, 1); }
void OptionsGUIController::SoundDown() { StepPercent(GameOptions::kSoundPercent, -1); }
void OptionsGUIController::SoundUp() { StepPercent(GameOptions::kSoundPercent, 1); }
void OptionsGUIController::TouchSizeDown() { StepPercent(GameOptions::kTouchSizePercent, -1); }
void OptionsGUIController::TouchSizeUp() { StepPercent(GameOptions::kTouchSizePercent, 1); }
void OptionsGUIController::TouchOpacityDown() { StepPercent(GameOptions::kTouchOpacityPercent, -1); }
void OptionsGUIController::TouchOpacityUp() { StepPercent(GameOptions::kTouchOpacityPercent, 1); }

void OptionsGUIController::ToggleFullscreen() {
  engine::SettingsStore* s = prefs();
  engine::Platform* platform = context().platform;
  if (!s) return;
  // What the window is now (F11 may have switched it), not only what was stored.
  const bool now = platform ? platform->fullscreen() : GameOptions::Fullscreen(*s);
  // Stored before Changed is called, because the value reaches ApplyDisplay through the settings.
  s->SetInt(GameOptions::kFullscreen, now ? 0 : 1);
  Changed();
}

void OptionsGUIController::ToggleVsync() {
  engine::SettingsStore* s = prefs();
  engine::Platform* platform = context().platform;
  if (!s) return;
  // Refresh makes the same Vsync call for the label, with the platform's state or true as second
  // argument, so the toggle flips what the row shows.
  s->SetInt(GameOptions::kVsync, GameOptions::Vsync(*s, platform ? platform->vsync() : true) ? 0 : 1);
  Changed();
}

// Steps through the list and wraps: with caps 30, 60 and 120, 60 goes to 120, and both 120 and an
// unlisted 75 go to 30. The test for end comes first, since at + 1 is not valid there.
void OptionsGUIController::NextFrameCap() {
  engine::SettingsStore* s = prefs();
  if (!s) return;
  const int now = GameOptions::FrameRateCap(*s, StaticStrings::TargetFrameRate);
  const int* caps = std::begin(GameOptions::kFrameRateCaps);
  const int* end = std::end(GameOptions::kFrameRateCaps);
  const int* at = std::find(caps, end, now);
  // A cap set by hand off the list goes on to the first one of the list.
  s->SetInt(GameOptions::kFrameRateCap, at == end || at + 1 == end ? *caps : at[1]);
  Changed();
}

void OptionsGUIController::NextTouchMode() {
  engine::SettingsStore* s = prefs();
  if (!s) return;
  using M = GameOptions::TouchMode;
  const M now = GameOptions::Touch(*s);
  const M next = now == M::Auto ? M::On : now == M::On ? M::Off : M::Auto;
  // The enumerator's number is what gets saved, so renumbering TouchMode would change the meaning
  // of settings already stored.
  s->SetInt(GameOptions::kTouchControls, static_cast<int>(next));
  Changed();
}

void OptionsGUIController::ToggleSpeedrun() {
  engine::SettingsStore* s = prefs();
  if (!s) return;
  s->SetInt(GameOptions::kSpeedrunTimer, GameOptions::SpeedrunTimer(*s) ? 0 : 1);
  Changed();
}

// The slider is recognised by its object's address, compared with each row's fill object; a bar
// that matches none changes nothing.
void OptionsGUIController::SetSlider(const engine::GameObject& bar, float fraction) {
  engine::SettingsStore* s = prefs();
  if (!s) return;
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  for (const PercentRow& r : kPercentRows) {
    if (&bar != (this->*r.row).fill.get()) continue;
    const GameOptions::Percentage& p = r.setting;
    // To the nearest step, so a slider and its buttons agree.
    const float lo = static_cast<float>(p.min);
    const float v = lo + fraction * static_cast<float>(p.max - p.min);
    // Adding 0.5 before the cast rounds to the nearest step. For a range of 0 to 100 with step 5,
    // a fraction of 0.43 gives 43, then 8.6 + 0.5 = 9.1, cut to 9 steps, so 45 is stored.
    GameOptions::SetPercent(*s, p, p.min + static_cast<int>((v - lo) / static_cast<float>(p.step) + 0.5f) * p.step);
    Changed();
    return;
  }
}

// Call after the new value is in the store. Refresh comes last because the window label reads the
// platform's state, which ApplyDisplay may just have changed. Without a level controller or its
// controls, that step is skipped.
void OptionsGUIController::Changed() {
  engine::Context& ctx = context();
  GameOptions::ApplyAudio(ctx);
  GameOptions::ApplyDisplay(ctx);
  // The level's controls follow at once (the pause panel shows over them).
  if (GameMenusController* m = GameManager::Instance().gameMenusController.get())
    if (engine::GameObject* controls = m->ControlsGUI.get())
      if (auto* c = controls->GetComponent<OnScreenControls>()) c->Refresh();
  Refresh();
}

void OptionsGUIController::Refresh() {
  engine::SettingsStore* s = prefs();
  if (!s) return;
  engine::Platform* platform = context().platform;
  for (const PercentRow& r : kPercentRows) {
    const int v = GameOptions::PercentOf(*s, r.setting);
    SetLabel(this->*r.row, Percent(v));
    SetFill(this->*r.row, Fraction(v, r.setting));
  }
  const bool full = platform ? platform->fullscreen() : GameOptions::Fullscreen(*s);
  SetLabel(display, full ? "Full screen" : "Window");
  SetLabel(vsync, GameOptions::Vsync(*s, platform ? platform->vsync() : true) ? "VSync on" : "VSync off");
  const int cap = GameOptions::FrameRateCap(*s, StaticStrings::TargetFrameRate);
  // Zero and negative caps both read as no cap.
  SetLabel(frameCap, cap > 0 ? std::to_string(cap) + " fps" : "No cap");
  using M = GameOptions::TouchMode;
  const M mode = GameOptions::Touch(*s);
  SetLabel(touchMode, mode == M::Auto ? "Automatic" : mode == M::On ? "Always" : "Never");
  SetLabel(speedrun, GameOptions::SpeedrunTimer(*s) ? "On" : "Off");
}

// Turns the pointer's place into a fraction of the bar's width, measured from its left edge: with
// r.x = -100 and a width of 200, local x = 50 gives 0.75. A pointer beyond either end gives a
// value outside 0 to 1, which SetSlider clamps. This object must be the row's fill object, or
// SetSlider will not find it.
void OptionSlider::Set(const engine::PointerEventData& e) {
  OptionsGUIController* o = options.get();
  if (!o) return;
  auto& rt = engine::RectTransform::Of(gameObject());
  engine::Vec2 local;
  if (!rt.ScreenPointToLocal(e.position, local)) return;
  engine::Rect r = rt.rect();
  // A bar with no width yet would make the division below meaningless.
  if (r.w <= 0) return;
  o->SetSlider(gameObject(), (local.x - r.x) / r.w);
}
