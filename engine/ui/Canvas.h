#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UiSystem;

/// The root of an interface drawn over the game, in window space. Its rectangle is the
/// view it is laid out on (UiSystem::layoutArea: the main camera's view, without the
/// bars, else the whole window), measured in canvas units: with ScaleWithScreenSize a
/// unit is `scale` pixels, where scale follows the view's width (match 0), its height
/// (match 1) or a geometric blend of the two; with ConstantPixelSize a unit is
/// `scaleFactor` pixels. Canvases draw in ascending sortingOrder (ties: the first made
/// first); later ones are on top and are hit first.
///
/// A canvas under another interface object (one with a RectTransform) is laid out and
/// drawn as part of that object's canvas.
class Canvas : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  /// Zero: the context's reference size, taken at Awake.
  Vec2 referenceResolution{};
  float matchWidthOrHeight = 1;  ///< 0: by width, 1: by height
  float scaleFactor = 1;         ///< ConstantPixelSize: pixels per unit
  int sortingOrder = 0;

  /// Pixels per canvas unit on a view of `viewport` pixels.
  float ScaleFor(Vec2 viewport) const;
  /// Not inside another interface object.
  bool isRootCanvas() const;

  /// Adds a RectTransform when the object has none, and joins the interface.
  void Awake() override;
  void OnDestroy() override;

 private:
  void Leave();
  UiSystem* system_ = nullptr;
};

}  // namespace engine
