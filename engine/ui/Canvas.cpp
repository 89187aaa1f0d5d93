/*
 * Computes how many pixels a canvas unit takes and enters the canvas in the UiSystem at Awake,
 * leaving it again on destruction.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFor(Vec2 viewport) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  // Written as a negation so that NaN sizes also give 1; it keeps zero out of the divisions and
  // logarithms below.
  if (!(viewport.x > 0 && viewport.y > 0 && referenceResolution.x > 0 && referenceResolution.y > 0)) return 1;
  float byWidth = viewport.x / referenceResolution.x;
  float byHeight = viewport.y / referenceResolution.y;
  float m = matchWidthOrHeight;
  // Scales 4 and 1 at match 0.5 have logarithms 2 and 0, whose middle 1 gives 2.
  if (!(m > 0)) return byWidth;
  if (m >= 1) return byHeight;
  // A geometric blend: halfway between twice and half as large is one.
  return std::exp2(Lerp(std::log2(byWidth), std::log2(byHeight), m));
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<RectTransform>()) return false;
  return true;
}

void Canvas::Awake() {
  if (referenceResolution == Vec2{}) referenceResolution = context().referenceSize;
  RectTransform::Of(gameObject());
  system_ = &UiSystem::Of(scenes());
  system_->AddCanvas(*this);
}

void Canvas::OnDestroy() { Leave(); }

void Canvas::Leave() {
  if (system_) system_->RemoveCanvas(*this);
  // Cleared so that a second Leave does nothing.
  system_ = nullptr;
}

}  // namespace engine
