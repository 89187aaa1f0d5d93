#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Button;
class GameObject;

/// Works a scene's interface from the keyboard or a pad: a visible focus moves between
/// the buttons that a pointer could click now (active, interactable, and on top where
/// they are: a button under a panel's dimmed screen is out of reach), and presses them.
///   arrows and W A S D: to the nearest button that way; Tab: the next in reading order;
///   Return or Space: presses the focused button;
///   Escape or Backspace (a pad's B): presses the first of `backButtons` on screen.
/// The first such key with nothing focused only shows the focus, on the first of
/// `preferred` on screen (else the first button in reading order); while `enabled` is
/// false, a key pressed shows it as soon as `enabled` turns true. A pointer press takes
/// the focus away: the mouse is in use. A panel that opens over the focused button takes
/// the focus; when it closes, the focus goes back where it was (also through panels opened
/// from panels). A cover without buttons
/// (an advert counting down) hands the focus to its first button once one shows, or back
/// when it goes. Buttons are looked up only when a key asks or the focused one is covered.
class FocusNavigator : public Component {
 public:
  /// Names of the buttons that take the focus first, best first.
  std::vector<std::string> preferred;
  /// Names of the buttons the back keys press, best first.
  std::vector<std::string> backButtons;
  /// Off: Escape and Backspace are left to others.
  bool backKeys = true;
  /// When set and false, the focus is hidden and keys are left alone (play goes on).
  std::function<bool()> enabled;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  Button* focused() const;
  /// The focused button's object name, or "".
  std::string focusedName() const;

  /// A pointer could click it now: active, interactable, on top and inside the window.
  bool Reachable(Button& b);

  /// What the keys do, for code and tests: false when nothing happened.
  bool MoveFocus(Vec2 screenDirection);
  bool FocusNext();
  bool Activate();
  bool Back();
  void ClearFocus();

 private:
  struct Candidate {
    Button* button;
    Vec2 centre;  // window pixels, y down
    Vec2 half;    // half its width and height in pixels
  };
  void Collect();
  /// Reachable now; `centre` (and `half`, its half size) in window pixels.
  bool OnTop(Button& b, Vec2& centre, Vec2* half = nullptr);
  bool FocusFirst();
  void Focus(Button* b);
  void PlaceHighlight();
  /// The button to go back to when the panel on top closes (dropping ones that are gone).
  Button* ReturnTarget();
  void Remember(Button& covered);

  std::vector<Candidate> candidates_;
  Handle<Button> focused_;
  // Covered by the panels that took the focus, the latest last: a panel opened from a
  // panel (the keys from the options) gives the focus back to each in turn.
  static constexpr std::size_t kReturnDepth = 8;
  std::vector<Handle<Button>> returnTo_;
  bool focusWhenEnabled_ = false;  // keys were used while it was off
  bool wasEnabled_ = true;
  bool coveredOver_ = false;  // the focused button was covered where no button could take the focus
  enum class Pending : std::uint8_t { None, Activate, Back };
  Pending pending_ = Pending::None;  // a press waiting for the end of the frame's updates
  Handle<GameObject> highlight_;
};

}  // namespace engine
