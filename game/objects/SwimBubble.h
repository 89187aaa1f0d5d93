#pragma once
#include "engine/core/Component.h"

/// An air bubble let out by a swim stroke: rises to the surface height (y 15) at 10
/// units a second, then removes itself.
class SwimBubble : public engine::Component {
 public:
  SwimBubble();

  void Awake() override;
  /// Called when the rise ends.
  void Destroy();
};
