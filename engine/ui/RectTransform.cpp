/*
 * Lays out interface rectangles on demand: the setters only mark an element dirty, and the getters
 * for computed values call Refresh first. Refresh updates the nearest element above, then treats
 * this one as a child, a root canvas or a free element in the window. Each path passes its inputs
 * to Unchanged and stops if they match the cached ones. A recomputed element takes a new version
 * number, which its children notice as a changed input on their own next refresh.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
std::uint64_t NextVersion() {
  static std::uint64_t version = 0;  // unique across elements: a parent's version says "this layout"
  return ++version;
}

Vec2 Scale2(const Transform& t) {
  Vec3 s = t.localScale();
  return {s.x, s.y};
}

// Local y runs up and window y down, and a scale may be negative, so the corners are sorted.
// Origin (100, 100), scale 2 and local (-10, -5, 20, 10) give corners (80, 110) and (120, 90),
// hence (80, 90, 40, 20).
Rect ScreenRectOf(const UiFrame& f, const Rect& local) {
  Vec2 a = f.ToScreen({local.x, local.y});
  Vec2 b = f.ToScreen({local.x + local.w, local.y + local.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}
}  // namespace

RectTransform& RectTransform::Of(GameObject& go) {
  if (RectTransform* rt = go.GetComponent<RectTransform>()) return *rt;
  return go.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(Vec2 v) {
  // Setting an equal value keeps the cache, which spares this element and those below it a new
  // layout.
  if (v == anchorMin_) return;
  anchorMin_ = v;
  MarkDirty();
}

void RectTransform::SetAnchorMax(Vec2 v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  MarkDirty();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  SetAnchorMin(min);
  SetAnchorMax(max);
}

void RectTransform::SetPivot(Vec2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  MarkDirty();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  MarkDirty();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  MarkDirty();
}

RectTransform& RectTransform::Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                                  Vec2 sizeDelta) {
  SetAnchors(anchorMin, anchorMax);
  SetPivot(pivot);
  SetAnchoredPosition(anchoredPosition);
  SetSizeDelta(sizeDelta);
  return *this;
}

// With inset 10 and pivot x 0, the position is 10 and the size delta -20: in a parent 200 wide the
// element spans 10 to 190 from the left edge.
RectTransform& RectTransform::Stretch(float inset) {
  // The position that puts the pivot where an inset rectangle has it.
  return Set({0, 0}, {1, 1}, pivot_, {inset * (1 - 2 * pivot_.x), inset * (1 - 2 * pivot_.y)},
             {-2 * inset, -2 * inset});
}

Rect RectTransform::rect() const {
  Refresh();
  return rect_;
}

Rect RectTransform::screenRect() const {
  Refresh();
  return screenRect_;
}

UiFrame RectTransform::frame() const {
  Refresh();
  return frame_;
}

bool RectTransform::hidden() const {
  Refresh();
  return hidden_;
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
  Refresh();
  if (frame_.scale.x == 0 || frame_.scale.y == 0) {
    local = {};
    return false;
  }
  local = {(screen.x - frame_.origin.x) / frame_.scale.x, (frame_.origin.y - screen.y) / frame_.scale.y};
  return true;
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
  Refresh();
  return frame_.ToScreen(local);
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // The walk does not stop at the first canvas, so the last one found is the topmost.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

// On a mismatch the new inputs are stored at once, so a caller that gets false must recompute;
// otherwise the next call would take the old layout for current.
bool RectTransform::Unchanged(const void* parentId, std::uint64_t parentVersion, Vec2 a, Vec2 b, Vec2 c) const {
  if (!dirty_ && inParent_ == parentId && inParentVersion_ == parentVersion && inA_ == a && inB_ == b && inC_ == c)
    return true;
  dirty_ = false;
  inParent_ = parentId;
  inParentVersion_ = parentVersion;
  inA_ = a;
  inB_ = b;
  inC_ = c;
  return false;
}

void RectTransform::Refresh() const {
  // The nearest element above; objects without a rectangle pass theirs through.
  Vec2 between{1, 1};
  const RectTransform* parent = nullptr;
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    parent = t->gameObject().GetComponent<RectTransform>();
    if (parent) break;
    // A plain object contributes its scale but not its position; a zero here hides the element
    // too.
    Vec2 s = Scale2(*t);
    between = {between.x * s.x, between.y * s.y};
  }
  // Tested before the canvas, so a canvas below another element is laid out as an ordinary child.
  if (parent) {
    // Must come first: RefreshChild reads the parent's version, rectangle and frame directly.
    parent->Refresh();
    RefreshChild(*parent, between);
    return;
  }
  UiSystem* ui = UiSystem::Find(scenes());
  Vec2 viewport = ui ? ui->viewport() : context().referenceSize;
  if (const Canvas* canvas = gameObject().GetComponent<Canvas>())
    RefreshRoot(*canvas, ui ? ui->layoutArea() : Rect{0, 0, viewport.x, viewport.y});
  else
    RefreshFree(viewport, between);
}

void RectTransform::RefreshRoot(const Canvas& canvas, const Rect& area) const {
  float sf = canvas.ScaleFor({area.w, area.h});
  Vec2 own = Scale2(transform());
  Vec2 scale{sf * own.x, sf * own.y};
  // Changes to the canvas's public fields mark nothing dirty; they are noticed here through the
  // scale computed from them.
  if (Unchanged(&canvas, 0, {area.w, area.h}, scale, {area.x, area.y})) return;
  // The whole area, in canvas units, around its centre.
  float w = sf > 0 ? area.w / sf : 0;
  float h = sf > 0 ? area.h / sf : 0;
  // An area of 1920 by 1080 at canvas scale 2 gives (-480, -270, 960, 540). The object's own scale
  // goes into the frame, not into this size.
  rect_ = {-w / 2, -h / 2, w, h};
  frame_ = {{area.x + area.w / 2, area.y + area.h / 2}, scale};
  hidden_ = scale.x == 0 || scale.y == 0;
  screenRect_ = ScreenRectOf(frame_, rect_);
  version_ = NextVersion();
}

void RectTransform::RefreshChild(const RectTransform& parent, Vec2 between) const {
  Vec2 own = Scale2(transform());
  Vec2 scale{own.x * between.x, own.y * between.y};
  if (Unchanged(&parent, parent.version_, scale, {})) return;
  Compute(parent.rect_, parent.frame_, parent.hidden_, scale);
}

void RectTransform::RefreshFree(Vec2 viewport, Vec2 between) const {
  // Outside any canvas: laid out in the window at one pixel per unit.
  Vec2 own = Scale2(transform());
  Vec2 scale{own.x * between.x, own.y * between.y};
  if (Unchanged(nullptr, 0, scale, viewport)) return;
  Rect window{-viewport.x / 2, -viewport.y / 2, viewport.x, viewport.y};
  UiFrame frame{{viewport.x / 2, viewport.y / 2}, {1, 1}};
  Compute(window, frame, false, scale);
}

// In a parent (-100, -50, 200, 100), anchors (0, 0) to (1, 0), pivot (0.5, 0), position (0, 10)
// and size delta (-20, 30) give size (180, 30), the pivot at (0, -40) and the rectangle (-90, 0,
// 180, 30).
void RectTransform::Compute(const Rect& p, const UiFrame& parentFrame, bool parentHidden, Vec2 scale) const {
  float ax0 = p.x + anchorMin_.x * p.w, ax1 = p.x + anchorMax_.x * p.w;
  float ay0 = p.y + anchorMin_.y * p.h, ay1 = p.y + anchorMax_.y * p.h;
  Vec2 size{ax1 - ax0 + sizeDelta_.x, ay1 - ay0 + sizeDelta_.y};
  Vec2 at{ax0 + (ax1 - ax0) * pivot_.x + anchoredPosition_.x, ay0 + (ay1 - ay0) * pivot_.y + anchoredPosition_.y};
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  // Scale enters the frame alone, so the element grows around its pivot and children inherit the
  // product.
  frame_ = {parentFrame.ToScreen(at), {parentFrame.scale.x * scale.x, parentFrame.scale.y * scale.y}};
  hidden_ = parentHidden || scale.x == 0 || scale.y == 0;
  screenRect_ = ScreenRectOf(frame_, rect_);
  version_ = NextVersion();
}

}  // namespace engine
