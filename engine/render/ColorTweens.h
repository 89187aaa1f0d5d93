#pragma once
#include "engine/core/Math.h"
#include "engine/core/Tween.h"

namespace engine {

/// Alpha of every renderer of the object and its children.
TweenId FadeTo(TweenRunner& tweens, GameObject& go, float alpha, TweenParams p);
/// Colour (with alpha) of every renderer of the object and its children.
TweenId ColorTo(TweenRunner& tweens, GameObject& go, Color to, TweenParams p);

}  // namespace engine
