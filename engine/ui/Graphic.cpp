/*
 * Finds the graphic's RectTransform on first use, adding one if needed, and keeps a handle for
 * later calls.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
  if (RectTransform* rt = rect_.get()) return *rt;
  RectTransform& rt = RectTransform::Of(gameObject());
  rect_ = &rt;
  return rt;
}

void Graphic::Awake() { rectTransform(); }

}  // namespace engine
