#pragma once
#include "engine/core/Component.h"

/// Hides its own object on every second call of `disable` (the first does nothing).
class AdMobDisable : public engine::Component {
 public:
  AdMobDisable();
  void disable();
  int hits() const { return hitCount; }

 private:
  int hitCount = 0;
};
