#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

/// The cookies notice: a title, the message and two buttons, OK (closes it) and read
/// more (opens the privacy policy page, then closes it). The menu opens it once per
/// installation.
class CookiesGUIController : public engine::Component {
 public:
  CookiesGUIController();

  engine::Handle<engine::GameObject> TitleText, messageText, okButton, readmoreButton;  ///< carry the labels
  engine::Handle<engine::GameObject> gui;  ///< the notice's root

  void Start() override;
  void OpenBrowserAndReadMore();
  void CloseDialog();
};
