#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class SettingsStore;
}  // namespace engine

/// On the on-screen controls' panel: lays the pad and the buttons out at the size the
/// options ask, draws them at the asked opacity, and in the automatic mode hides them
/// while keys or a pad are used and shows them again on a touch. Hidden that way they
/// are only not drawn: a finger that lands on one still works it, and shows them.
/// The "off" mode (or `EnableOnScreenControls` false) takes the panel away altogether,
/// as the HUD does when it shows.
class OnScreenControls : public engine::Component {
 public:
  engine::Handle<engine::GameObject> pad;      ///< the direction pad, anchored at the lower left
  engine::Handle<engine::GameObject> buttons;  ///< the A and B buttons, anchored at the lower right
  /// The weapons' row over the A and B buttons (on the HUD): raised as far as the buttons
  /// grow past their own size, so that the two never overlap.
  engine::Handle<engine::GameObject> weapons;

  void Start() override;
  void Update() override;
  /// Reads the options again (after the options panel changed them).
  void Refresh();
  /// Drawn now (not hidden by the automatic mode, nor taken away).
  bool shown() const;
  /// The panel may be on screen at all: the game has on-screen controls and the options
  /// (when there are any) do not say "never".
  static bool Allowed(const engine::SettingsStore* prefs);

 private:
  /// Not hidden by the automatic mode: always in the others; in the automatic one, from
  /// a touch on until keys or a pad are used.
  bool Drawn() const;
  void ApplyLook();
  engine::Vec2 padPosition_, weaponsPosition_;
  bool positionKnown_ = false, weaponsKnown_ = false;
  float opacity_ = 1;
  bool autoMode_ = true;
  float appliedAlpha_ = -1;
};
