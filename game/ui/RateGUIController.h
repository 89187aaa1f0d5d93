#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

/// The rate-the-game dialog: rate now (opens the game's store page), later, or never.
/// Rating and never end the dialog's cycle for good ("RATE_WAS_DONE").
class RateGUIController : public engine::Component {
 public:
  RateGUIController();

  engine::Handle<engine::GameObject> text, okButton, laterButton, neverButton;  ///< carry the labels
  engine::Handle<engine::GameObject> gui;  ///< the dialog's root

  void Start() override;
  void OpenStore();
  void LaterShow();
  void NeverShow();

 private:
  void Close();
  static void RateWasDone();
};
