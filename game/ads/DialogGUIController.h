#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

/// The house-advert dialog's holder: one for the whole run, kept across scene loads; a
/// later copy goes at creation. The first one calls Init on the controller of `Other`.
class DialogGUIController : public engine::Component {
 public:
  static inline engine::Handle<DialogGUIController> instance;
  engine::Handle<engine::GameObject> Other;
  void Awake() override;
};
