#pragma once

namespace engine {
class GameObject;
}
namespace ui_layout {
struct Layout;
}
class OptionsGUIController;

/// Builds the options panel ("OptionsGUI", hidden) over everything under `root`; the
/// menu and the level scene open it with OptionsGUIController::ShowOptions.
OptionsGUIController& BuildOptionsPanel(ui_layout::Layout& ui, engine::GameObject& root);
