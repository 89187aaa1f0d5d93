/*
 * Builds two layered screens, the options and the key bindings, under one holder object that
 * carries the OptionsGUIController. Each helper makes a row's widgets, wires their presses to
 * controller methods and stores the objects that show the value in the controller's own row. The
 * value texts start empty here. Both screens are built in full, have their addresses handed to the
 * controller and are then hidden, while the holder itself is left active.
 */
#include "game/scenes/OptionsInterface.h"

#include <string>

#include "game/scenes/UiLayout.h"
#include "game/state/GameBindings.h"
#include "game/ui/OptionsGUIController.h"

using namespace ui_layout;

namespace {

using Method = void (OptionsGUIController::*)();

/// A row's caption at the left of the panel.
void Caption(Layout& ui, GameObject& panel, const std::string& text, float y) {
  // The pivot is at the left edge, so captions of any length start at x = -400: 90 units inside
  // the 980-wide options panel and 70 inside the 940-wide bindings panel.
  ui.Label(ui.Node(panel, "Caption", kCentre, {0, 0.5f}, {-400, y}, {300, 44}), text, 26, kInk, Align::MiddleLeft);
}

/// A value stepped by its "-" and "+" buttons, or set where its bar is pressed.
void SliderRow(Layout& ui, GameObject& panel, OptionsGUIController& o, OptionsGUIController::Row& row,
               const std::string& name, const std::string& caption, float y, Method down, Method up) {
  Caption(ui, panel, caption, y);
  // Across the row: minus spans -86 to -34, the bar -20 to 220, plus 234 to 286 and the value 300
  // to 420. Widening one part means moving its neighbours.
  ui.IconButton(panel, name + "Down", "minus_0", {-60, y}, 52).AddCall(o, down);
  GameObject& track = ui.Box(panel, name + "Track", {100, y}, {240, 24});
  ui.Picture(track, "", kDim);
  // Same place and size as the track, but only this box takes pointer hits; the track is just the
  // dim background that shows where the bar is not filled.
  GameObject& bar = ui.Box(panel, name + "Slider", {100, y}, {240, 24});
  auto& fill = ui.Picture(bar, "", kOrange, true);
  fill.type = engine::Image::Type::Filled;
  bar.AddComponent<OptionSlider>().options = &o;
  ui.IconButton(panel, name + "Up", "plus_0", {260, y}, 52).AddCall(o, up);
  // With the pivot at the right edge, x = 420 is where the text ends, so the value grows
  // leftwards.
  GameObject& value = ui.Node(panel, name + "Value", kCentre, {1, 0.5f}, {420, y}, {120, 40});
  ui.Label(value, "", 26, kInk, Align::MiddleRight);
  // The row belongs to the controller passed as `o`, which reaches the bar and the text through
  // these objects later.
  row.fill = &bar;
  row.value = &value;
}

/// A button that shows its value and steps to the next one.
void ChoiceButton(Layout& ui, GameObject& panel, OptionsGUIController& o, OptionsGUIController::Row& row,
                  const std::string& name, Vec2 at, float width, Method next) {
  engine::Button& b = ui.TextButton(panel, name, "", at, {width, 60});
  b.AddCall(o, next);
  // TextButton names its text child "Label". If that name changes, the lookup finds nothing and
  // row.value is left as it was.
  if (engine::Transform* label = b.transform().Find("Label")) row.value = &label->gameObject();
}

}  // namespace

OptionsGUIController& BuildOptionsPanel(Layout& ui, GameObject& root) {
  // The controller stays active while its panel is hidden, so buttons elsewhere reach it.
  GameObject& holder = ui.Cover(root, "OptionsController");
  auto& o = holder.AddComponent<OptionsGUIController>();
  GameObject& screen = ui.Screen(holder, "OptionsGUI");
  GameObject& panel = ui.Panel(screen, "OptionsPanel", {980, 680});
  ui.Label(ui.Box(panel, "OptionsTitle", {0, 252}, {560, 60}), "OPTIONS", 46, kOrange);
  ui.IconButton(panel, "OptionsCloseButton", "close_0", {450, 300}, 76).AddCall(o, &OptionsGUIController::CloseOptions);

  // The name "Music" matters beyond this row: SliderRow turns it into "MusicDown", which the
  // firstButton lookup at the end searches for.
  SliderRow(ui, panel, o, o.music, "Music", "Music", 178, &OptionsGUIController::MusicDown,
            &OptionsGUIController::MusicUp);
  SliderRow(ui, panel, o, o.sound, "Sound", "Sounds", 116, &OptionsGUIController::SoundDown,
            &OptionsGUIController::SoundUp);
  Caption(ui, panel, "Display", 46);
  ChoiceButton(ui, panel, o, o.display, "FullscreenButton", {-30, 46}, 200, &OptionsGUIController::ToggleFullscreen);
  ChoiceButton(ui, panel, o, o.vsync, "VsyncButton", {165, 46}, 180, &OptionsGUIController::ToggleVsync);
  ChoiceButton(ui, panel, o, o.frameCap, "FrameCapButton", {335, 46}, 140, &OptionsGUIController::NextFrameCap);
  Caption(ui, panel, "Touch controls", -26);
  ChoiceButton(ui, panel, o, o.touchMode, "TouchControlsButton", {0, -26}, 220, &OptionsGUIController::NextTouchMode);
  SliderRow(ui, panel, o, o.touchSize, "TouchSize", "Controls' size", -98, &OptionsGUIController::TouchSizeDown,
            &OptionsGUIController::TouchSizeUp);
  SliderRow(ui, panel, o, o.touchOpacity, "TouchOpacity", "Controls' opacity", -160,
            &OptionsGUIController::TouchOpacityDown, &OptionsGUIController::TouchOpacityUp);
  Caption(ui, panel, "Speedrun timer", -228);
  ChoiceButton(ui, panel, o, o.speedrun, "SpeedrunButton", {-40, -228}, 140, &OptionsGUIController::ToggleSpeedrun);

  engine::Button& keys = ui.TextButton(panel, "BindingsButton", "Keys and pad", {280, -228}, {240, 60});
  keys.AddCall(o, &OptionsGUIController::ShowBindings);

  // The keys and pad panel, over the options.
  GameObject& bindings = ui.Screen(holder, "BindingsGUI");
  GameObject& box = ui.Panel(bindings, "BindingsPanel", {940, 680});
  ui.Label(ui.Box(box, "BindingsTitle", {0, 252}, {600, 60}), "KEYS AND PAD", 44, kOrange);
  ui.IconButton(box, "BindingsCloseButton", "close_0", {440, 300}, 76).AddCall(o, &OptionsGUIController::CloseBindings);
  ui.Label(ui.Box(box, "KeysHeading", {40, 192}, {300, 36}), "Keyboard", 24, kInk);
  ui.Label(ui.Box(box, "PadHeading", {300, 192}, {200, 36}), "Pad", 24, kInk);
  // Defaults beside the headings: the rows fill the panel down to its foot.
  ui.TextButton(box, "DefaultsButton", "Defaults", {-310, 192}, {200, 50})
      .AddCall(o, &OptionsGUIController::ResetBindings);
  // Buttons 42 high leave a gap of 3 between rows. The panel's foot is at -340, so eleven rows
  // fit: the eleventh sits at 148 - 450 = -302 and ends at -323, while a twelfth would end at
  // -368.
  constexpr float kRowStep = 45;
  float y = 148;
  int row = 0;
  for (const GameBindings::Action& a : GameBindings::kActions) {
    Caption(ui, box, a.caption, y);
    OptionsGUIController::BindingRow r{a.key, {}, {}};
    engine::Button& k = ui.TextButton(box, std::string(a.id) + "Keys", "", {40, y}, {300, 42});
    // `row` goes up once for each entry pushed to bindingRows, so the number handed to CaptureKey
    // and CapturePad follows the order of kActions.
    k.AddCall(o, &OptionsGUIController::CaptureKey, row);
    engine::Button& p = ui.TextButton(box, std::string(a.id) + "Pad", "", {300, y}, {200, 42});
    p.AddCall(o, &OptionsGUIController::CapturePad, row);
    // TextButton would give these labels a fixed size of 17 (42 x 0.42, cut to a whole number);
    // best fit replaces that with a range of 12 to 22.
    for (engine::Button* b : {&k, &p})
      if (engine::Transform* label = b->transform().Find("Label"))
        if (auto* text = label->gameObject().GetComponent<engine::Text>()) text->SetBestFit(true, 12, 22);
    if (engine::Transform* label = k.transform().Find("Label")) r.keys = &label->gameObject();
    if (engine::Transform* label = p.transform().Find("Label")) r.pad = &label->gameObject();
    // Pushed only after both labels are looked up, since the list gets a copy of `r` and later
    // changes to `r` would not reach it.
    o.bindingRows.push_back(r);
    y -= kRowStep;
    ++row;
  }
  bindings.SetActive(false);
  o.bindingsGui = &bindings;

  o.gui = &screen;
  // Stays null when no child has that name, so renaming the music row loses the first button
  // without any build error.
  o.firstButton = panel.transform().Find("MusicDown") ? &panel.transform().Find("MusicDown")->gameObject() : nullptr;
  screen.SetActive(false);
  return o;
}
