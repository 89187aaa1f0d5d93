#pragma once

namespace engine {

enum class Ease {
  Linear,
  EaseInQuad, EaseOutQuad, EaseInOutQuad,
  EaseInCubic, EaseOutCubic, EaseInOutCubic,
  EaseInQuart, EaseOutQuart, EaseInOutQuart,
  EaseInQuint, EaseOutQuint, EaseInOutQuint,
  EaseInSine, EaseOutSine, EaseInOutSine,
  EaseInExpo, EaseOutExpo, EaseInOutExpo,
  EaseInCirc, EaseOutCirc, EaseInOutCirc,
  EaseInBack, EaseOutBack, EaseInOutBack,
  EaseOutBounce, Spring,
};

/// Eased progress for t in [0, 1]; 0 -> 0 and 1 -> 1 for every ease.
float ApplyEase(Ease ease, float t);

}  // namespace engine
