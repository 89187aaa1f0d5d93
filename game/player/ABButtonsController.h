#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

/// The state the A and B buttons share (each button's AB_ButtonClick reports here). A
/// shoots the current weapon and runs fast while held; B jumps once per press. A finger
/// may slide from one button onto the other: the button it is on counts.
class ABButtonsController : public engine::Component {
 public:
  engine::Handle<engine::GameObject> A_Button, B_Button;
  engine::Handle<engine::Image> A_Image, B_Image;  ///< fetched on the first frame
  bool A_Clicked = false;     ///< the last button pressed or entered is A
  bool B_Clicked = false;     ///< it is B
  bool Clicked = false;       ///< a button is held
  bool B_FirstClick = false;  ///< a B press not yet turned into a jump
  bool A_FirstClick = false;  ///< set by each A press

  /// How long after A is let go (or left for B) the fast run stops, unless A is held again.
  static constexpr float kRunStopDelay = 0.4f;

  ABButtonsController();
  void Start() override;
  /// Turns an armed B press into one jump.
  void Update() override;

  void setAClicked();
  void setBClicked();
  void setClicked();
  void cancelClicked();
  void A_ButtonCancel();
  void A_ButtonCancelInvoke();
};
