#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

/// The frame-rate label: every `updateInterval` seconds it shows the frames a second
/// ("59.50 FPS"), red below 10, yellow below 30, green from 30. While time stands still
/// it shows nothing new and keeps counting. Needs a Text on its object.
class FPSScript : public engine::Component {
 public:
  float updateInterval = 0.5f;
  float accum = 0;
  int frames = 0;
  float timeleft = 0;

  void Start() override;
  void Update() override;
  /// The label's words for a rate: two decimals and " FPS".
  static std::string Format(float fps);

 private:
  engine::Handle<engine::Text> text;
};
