#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class RectTransform;

/// Something an interface draws in its RectTransform: an Image or a Text. Drawn in the
/// order of the hierarchy (a parent before its children, children in order), so the
/// later one is on top; sortingLayer and sortingOrder do not apply inside a canvas.
/// `color` (which fades change) is multiplied by the tint a Button sets for its look.
class Graphic : public Renderer {
 public:
  /// Hit by pointers (also when fully transparent). Off: pointers pass through.
  bool raycastTarget = true;

  /// The object's RectTransform (added when it has none).
  RectTransform& rectTransform() const;

  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  /// `color` times the tint.
  Color drawColor() const { return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a}; }

  void Awake() override;

 private:
  mutable Handle<RectTransform> rect_;
  Color tint_ = Color::White();
};

}  // namespace engine
