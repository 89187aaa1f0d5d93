#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class GameObject;

/// How an interface element's own units map to window pixels: its local origin is its
/// pivot, x to the right, y up; a window pixel is counted from the top-left, y down.
struct UiFrame {
  Vec2 origin;        ///< the pivot, in window pixels
  Vec2 scale{1, 1};   ///< pixels per unit along x and y (negative: mirrored)
  Vec2 ToScreen(Vec2 local) const { return {origin.x + scale.x * local.x, origin.y - scale.y * local.y}; }
};

/// The rectangle of an interface object, placed in its parent's rectangle by anchors:
/// anchorMin/anchorMax are fractions of the parent (equal: a point, apart: stretched),
/// anchoredPosition moves the pivot from the anchors' reference point, sizeDelta is the
/// size added to the anchors' span, pivot is the fraction of the own rectangle that sits
/// there. Units are canvas units (the canvas' reference resolution). The object's
/// Transform localScale scales it (and its children) around the pivot; a zero scale
/// hides it from drawing and hit testing, as an inactive object is. Rotation is ignored.
///
/// The computed rectangles are cached and recomputed only when a value here, the
/// object's scale, a parent's rectangle or the viewport changed.
class RectTransform : public Component {
 public:
  /// The object's RectTransform; added when it has none.
  static RectTransform& Of(GameObject& go);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  /// Everything at once: anchors, pivot, position and size delta.
  RectTransform& Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);
  /// Fills the parent, `inset` units in from each side.
  RectTransform& Stretch(float inset = 0);

  /// The own rectangle in own units around the pivot (lower-left corner, y up).
  Rect rect() const;
  /// The rectangle in window pixels (top-left corner, y down).
  Rect screenRect() const;
  UiFrame frame() const;
  /// A zero scale on this object or one above it.
  bool hidden() const;
  /// Window pixel -> own units from the pivot, y up; false when the element is scaled
  /// to nothing (then `local` is (0, 0)).
  bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;
  Vec2 LocalToScreen(Vec2 local) const;
  /// The topmost canvas above (or on) this object, or null.
  Canvas* rootCanvas() const;

 private:
  friend struct UiTreeWalk;
  void MarkDirty() { dirty_ = true; }
  /// Brings this element (and the ones above it) up to date.
  void Refresh() const;
  void RefreshRoot(const Canvas& canvas, const Rect& area) const;
  void RefreshChild(const RectTransform& parent, Vec2 between) const;
  void RefreshFree(Vec2 viewport, Vec2 between) const;
  void Compute(const Rect& parentRect, const UiFrame& parentFrame, bool parentHidden, Vec2 scale) const;
  bool Unchanged(const void* parentId, std::uint64_t parentVersion, Vec2 a, Vec2 b, Vec2 c = {}) const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_;
  Vec2 sizeDelta_{100, 100};

  // The cache and what it was computed from.
  mutable bool dirty_ = true;
  mutable const void* inParent_ = nullptr;
  mutable std::uint64_t inParentVersion_ = 0;
  mutable Vec2 inA_, inB_, inC_;
  mutable std::uint64_t version_ = 0;  // changes with every recomputation
  mutable Rect rect_;
  mutable Rect screenRect_;
  mutable UiFrame frame_;
  mutable bool hidden_ = false;
};

}  // namespace engine
