/*
 * Turns linear progress into eased progress with one formula per curve and no stored state.
 * Progress at or below 0 gives 0, and at or above 1 gives 1, before a formula is chosen. Only the
 * bounce needs a helper, as its curve is made of several pieces.
 */
#include "engine/core/Ease.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kPiF = 3.14159265358979323846f;
// Four parabolas of equal steepness, each shifted and lifted so that neighbours meet at 1. For t =
// 0.5 the second applies: t becomes about -0.0455, and 7.5625 * t * t + 0.75 gives about 0.766.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
  if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float ApplyEase(Ease e, float t) {
  // Some formulas miss their ends: EaseInExpo would give 2^-10, about 0.001, at t = 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // c1 sets the overshoot of the Back curves, whose results can leave the range 0 to 1: EaseInBack
  // at 0.5 gives 2.70158 * 0.125 - 1.70158 * 0.25, about -0.088.
  const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::EaseInQuad: return t * t;
    case Ease::EaseOutQuad: return 1 - (1 - t) * (1 - t);
    // Both halves meet at 0.5; at t = 0.75 the second gives 1 - 0.25 / 2 = 0.875.
    case Ease::EaseInOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::EaseInCubic: return t * t * t;
    case Ease::EaseOutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::EaseInOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::EaseInQuart: return t * t * t * t;
    case Ease::EaseOutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::EaseInOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::EaseInQuint: return t * t * t * t * t;
    case Ease::EaseOutQuint: return 1 - std::pow(1 - t, 5.0f);
    case Ease::EaseInOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::EaseInSine: return 1 - std::cos(t * kPiF / 2);
    case Ease::EaseOutSine: return std::sin(t * kPiF / 2);
    case Ease::EaseInOutSine: return -(std::cos(kPiF * t) - 1) / 2;
    case Ease::EaseInExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::EaseOutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::EaseInOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::EaseInCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::EaseOutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::EaseInOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::EaseInBack: return c3 * t * t * t - c1 * t * t;
    case Ease::EaseOutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::EaseInOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::EaseOutBounce: return OutBounce(t);
    case Ease::Spring:
      return (std::sin(t * kPiF * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
  }
  // Reached only for a value that is none of the enumerators, which is then eased linearly.
  return t;
}

}  // namespace engine
