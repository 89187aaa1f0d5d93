#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

/// A layer over the whole scene that clears frame by frame as the scene comes in: each
/// frame its alpha drops by `FadeOutSpeed` (colour kept); once clear, its image is
/// switched off. Counted in frames: about 34 from opaque to clear.
class SceneFadeOut : public engine::Component {
 public:
  float FadeOutSpeed = 0.03f;

  void Awake() override;
  void Update() override;

 private:
  engine::Handle<engine::Image> FadeLayer;
};
