#pragma once
#include "engine/core/Component.h"

/// A menu decoration that comes alive at its own moment and pace: hidden at first, it
/// shows itself after a random delay under a second and plays its animator's state
/// "Menu_Effect" at a random speed from 0.1 to 0.3. Needs an Image and an Animator on
/// its object.
class MenuEffect : public engine::Component {
 public:
  MenuEffect();
  void Start() override;
  void start();
};
