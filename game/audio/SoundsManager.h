#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
}

/// The menus' click: menu buttons call PlayButtonClick when pressed.
class SoundsManager : public engine::Component {
 public:
  SoundsManager();

  /// The source that holds the click, set by the scene builder.
  engine::Handle<engine::AudioSource> ButtonClick;

  void PlayButtonClick();
};
