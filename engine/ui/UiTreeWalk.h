#pragma once
// Private to engine/ui: the walk over a canvas' objects in drawing order.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// One object met by the walk, with its rectangle brought up to date.
struct UiNode {
  GameObject& object;
  const RectTransform& rect;
  Rect screenRect;  ///< window pixels
  Rect localRect;   ///< own units around the pivot
  UiFrame frame;
};

/// Visits the shown objects of a root canvas, parent before children, bringing each
/// RectTransform up to date on the way: fn(const UiNode&). Inactive
/// objects and objects scaled to nothing are skipped with everything below them.
/// `fn` must not change the hierarchy.
struct UiTreeWalk {
  template <class F>
  /// `area`: where the canvas is laid out, in window pixels (UiSystem::layoutArea).
  static void Root(const Canvas& canvas, const Rect& area, F& fn) {
    GameObject& go = canvas.gameObject();
    if (!go.activeInHierarchy()) return;
    const RectTransform* rt = go.GetComponent<RectTransform>();
    if (!rt) return;
    rt->RefreshRoot(canvas, area);
    if (rt->hidden_) return;
    fn(UiNode{go, *rt, rt->screenRect_, rt->rect_, rt->frame_});
    for (Transform* ch : go.transform().children()) Node(ch->gameObject(), *rt, Vec2{1, 1}, fn);
  }

 private:
  template <class F>
  static void Node(GameObject& go, const RectTransform& parent, Vec2 between, F& fn) {
    if (!go.activeInHierarchy()) return;
    if (const RectTransform* rt = go.GetComponent<RectTransform>()) {
      rt->RefreshChild(parent, between);
      if (rt->hidden_) return;
      fn(UiNode{go, *rt, rt->screenRect_, rt->rect_, rt->frame_});
      for (Transform* ch : go.transform().children()) Node(ch->gameObject(), *rt, Vec2{1, 1}, fn);
      return;
    }
    // No rectangle of its own: its children lie in the parent's, under its scale.
    Vec3 s = go.transform().localScale();
    Vec2 b{between.x * s.x, between.y * s.y};
    if (b.x == 0 || b.y == 0) return;
    for (Transform* ch : go.transform().children()) Node(ch->gameObject(), parent, b, fn);
  }
};

}  // namespace engine
