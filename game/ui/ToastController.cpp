/*
 * Drives a toast's whole life from one age counter, which Update turns into a scale and an opacity
 * for Apply. Start must have gathered the graphics first, since Apply fades just those.
 */
#include "game/ui/ToastController.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "game/ui/MenuLabels.h"

ToastController::ToastController() { Method("Destroy", &ToastController::Destroy); }

void ToastController::SetText(const std::string& txt) {
  text_ = txt;
  SetLabelOf(text, txt);
}

void ToastController::Destroy() { scenes().Destroy(&gameObject()); }

void ToastController::Start() {
  gameObject().GetComponentsInChildren<engine::Graphic>(graphics_, true);
  Apply(0.6f, 0);
}

void ToastController::Update() {
  age_ += time().unscaledDeltaTime;
  const float pop = std::min(age_ / kPopSeconds, 1.0f);
  // A little overshoot as it pops in.
  const float scale = pop < 1 ? 0.6f + 0.5f * pop : 1.0f;
  const float fadeStart = kPopSeconds + kHoldSeconds;
  // Opacity rises with the pop, holds at 1 until 1.75 s and then falls: at 1.95 s it is 1 - 0.2 /
  // 0.4 = 0.5.
  const float alpha = age_ < fadeStart ? pop : 1 - std::min((age_ - fadeStart) / kFadeSeconds, 1.0f);
  // The raw scale approaches 1.1, so the cap holds it at 1.05 from pop 0.9 on.
  Apply(std::min(scale, 1.05f), alpha);
  if (age_ >= fadeStart + kFadeSeconds) Destroy();
}

void ToastController::Apply(float scale, float alpha) {
  transform().SetLocalScale({scale, scale, 1});
  for (engine::Graphic* g : graphics_) g->color.a = alpha;
}
