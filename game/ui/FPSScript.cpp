#include "game/ui/FPSScript.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void FPSScript::Start() {
  text = gameObject().GetComponent<engine::Text>();
  if (!text) {
    engine::Log::Warning("FPSScript on \"" + gameObject().name() + "\" needs a text label on its object");
    SetEnabled(false);
    return;
  }
  timeleft = updateInterval;
}

std::string FPSScript::Format(float fps) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f FPS", static_cast<double>(fps));
  return buf;
}

void FPSScript::Update() {
  engine::Text* label = text.get();
  if (!label) return;
  const engine::Time& t = time();
  // The frame's real length: a paused frame still counts, as nothing (scale 0).
  float dt = t.unscaledDeltaTime;
  timeleft -= dt;
  if (dt > 0) accum += t.timeScale / dt;
  ++frames;
  // While time stands still the count goes on and nothing is shown: no "0.00 FPS" and no
  // division by a frame count of zero.
  if (timeleft <= 0 && t.timeScale > 0 && frames > 0) {
    // Coloured by the value as shown: "30.00 FPS" is green even when the sum of frame
    // times came a hair short of it.
    float fps = std::round(accum / static_cast<float>(frames) * 100.0f) / 100.0f;
    label->SetText(Format(fps));
    if (fps < 10)
      label->color = {1, 0, 0, 1};
    else if (fps < 30)
      label->color = {1, 0.92f, 0.016f, 1};
    else
      label->color = {0, 1, 0, 1};
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
  }
}
