#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A picture stretched over its rectangle. Without a sprite (the default Sprite) it
/// draws a plain rectangle of its colour; with a sprite that failed to load, nothing.
/// Filled: only the left `fillAmount` (0..1) of the picture and of the rectangle is
/// shown, as a bar. preserveAspect fits the picture inside the rectangle, centred,
/// keeping its proportions.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };

  Sprite sprite;
  Type type = Type::Simple;
  float fillAmount = 1;  ///< Filled: the part shown from the left; clamped to 0..1 when drawn
  bool preserveAspect = false;

  /// Shown instead of `sprite` until cleared (a button's pressed picture).
  void SetOverrideSprite(Sprite s) {
    override_ = s;
    hasOverride_ = true;
  }
  void ClearOverrideSprite() { hasOverride_ = false; }
  /// The picture drawn now.
  const Sprite& activeSprite() const { return hasOverride_ ? override_ : sprite; }

 private:
  Sprite override_;
  bool hasOverride_ = false;
};

}  // namespace engine
