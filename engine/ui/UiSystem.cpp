/*
 * Turns the frame's pointer events into enter, exit, down, up, click and drag calls on scene
 * objects. BeforeUpdate first fits the viewport to the screen, then DeliverPointerEvents picks the
 * Pointer record for the event's id and hands it to Press, Move or Release. These hit-test with
 * Raycast over the sorted canvases and settle hover through MoveOver: before the down or drag
 * call, but after the up and click calls. Objects are kept as handles between steps, because a
 * handler may destroy the object that the next step would use.
 */
#include "engine/ui/UiSystem.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTreeWalk.h"

namespace engine {

namespace {

constexpr std::size_t kMaxHandlers = 16;  // handlers of one kind on one object
constexpr std::size_t kMaxDepth = 64;     // objects between a hit and the top of its hierarchy

GameObject* ParentOf(GameObject* go) {
  Transform* p = go->transform().parent();
  return p ? &p->gameObject() : nullptr;
}

template <class I>
I* AsHandler(Component* c) {
  if (!c || !c->isActiveAndEnabled()) return nullptr;
  return dynamic_cast<I*>(c);
}

template <class I>
bool HasHandler(const GameObject& go) {
  for (auto& c : go.components())
    if (AsHandler<I>(c.get())) return true;
  return false;
}

/// The first object from `from` upward with an active handler of kind I.
template <class I>
GameObject* HandlerAbove(GameObject* from) {
  for (GameObject* g = from; g; g = ParentOf(g))
    if (g->activeInHierarchy() && HasHandler<I>(*g)) return g;
  return nullptr;
}

/// Calls `call` on each handler of kind I of `go`; a handler may destroy anything.
template <class I, class F>
void Send(GameObject* go, F&& call) {
  // Handles are gathered before the first call, so a handler that adds or removes components
  // cannot upset the loop over components(). The second loop tests each one again, which skips a
  // component that an earlier handler destroyed or disabled. Matches beyond kMaxHandlers get no
  // call.
  if (!go) return;
  std::array<Handle<Component>, kMaxHandlers> found;
  std::size_t n = 0;
  for (auto& c : go->components())
    if (n < found.size() && AsHandler<I>(c.get())) found[n++] = Handle<Component>(c.get());
  for (std::size_t i = 0; i < n; ++i)
    if (I* h = AsHandler<I>(found[i].get())) call(*h);
}

bool IsSelfOrAbove(const GameObject* candidate, GameObject* of) {
  for (GameObject* g = of; g; g = ParentOf(g))
    if (g == candidate) return true;
  return false;
}

/// The objects from `from` up to (not including) `stop`, as handles: handlers may
/// destroy objects of the chain while it is being served.
std::size_t Chain(GameObject* from, const GameObject* stop, std::array<Handle<GameObject>, kMaxDepth>& out) {
  // The order is innermost first. A null `stop` runs to the top of the hierarchy, and a full array
  // cuts off the outermost objects.
  std::size_t n = 0;
  for (GameObject* g = from; g && g != stop && n < out.size(); g = ParentOf(g)) out[n++] = Handle<GameObject>(g);
  return n;
}

}  // namespace

UiSystem::UiSystem(SceneManager& scenes)
    : scenes_(scenes),
      viewport_(scenes.context().referenceSize),
      area_{0, 0, viewport_.x, viewport_.y} {}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Of(SceneManager& scenes) {
  if (UiSystem* ui = Find(scenes)) return *ui;
  return scenes.persistent().SetSystem(std::make_unique<UiSystem>(scenes));
}

UiSystem* UiSystem::Find(SceneManager& scenes) { return scenes.persistent().system<UiSystem>(); }

void UiSystem::BeforeUpdate() {
  Context& ctx = scenes_.context();
  const Input* input = ctx.input;
  if (!input || input->pointerEvents().empty()) return;
  // Pointers are in the screen's pixels: hit-test the layout of the screen's size.
  if (ctx.platform) {
    Vec2 screen = ctx.platform->ScreenSize();
    // A screen without a size leaves the last viewport in place.
    if (screen.x > 0 && screen.y > 0) SetViewport(screen);
  }
  DeliverPointerEvents(input->pointerEvents());
}

void UiSystem::SetViewport(Vec2 pixels) {
  viewport_ = pixels;
  area_ = {0, 0, pixels.x, pixels.y};
  // The whole window stays the layout area unless the camera's rectangle has a positive width and
  // height.
  if (Camera* cam = Camera::main(scenes_); cam && cam->hasCustomProjection()) {
    Rect view = cam->PixelRectIn(pixels);
    if (view.w > 0 && view.h > 0) area_ = view;
  }
}

FontCache& UiSystem::fonts() {
  if (!fonts_) fonts_ = std::make_unique<FontCache>();
  return *fonts_;
}

void UiSystem::AddCanvas(Canvas& c) {
  for (auto& h : canvases_)
    if (h.get() == &c) return;
  canvases_.emplace_back(&c);
}

void UiSystem::RemoveCanvas(Canvas& c) {
  std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.get() == &c; });
}

void UiSystem::AddButton(Button& b) {
  std::erase_if(buttons_, [](const Handle<Button>& h) { return !h; });
  buttons_.emplace_back(&b);
}

const std::vector<Handle<Button>>& UiSystem::buttons() {
  std::erase_if(buttons_, [](const Handle<Button>& h) { return !h; });
  return buttons_;
}

const std::vector<Canvas*>& UiSystem::SortedCanvases() {
  // With dead handles gone, the loop below can dereference each one without a null check.
  std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
  sorted_.clear();
  for (auto& h : canvases_) {
    Canvas* c = h.get();
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    // Insertion: a handful of canvases, and no allocation once the list has grown.
    sorted_.push_back(c);
    // The new canvas moves left past those drawn after it. With orders 0 and 5 in the list, a
    // canvas of order 2 swaps with 5 and stops at 0, giving 0, 2, 5.
    for (std::size_t i = sorted_.size() - 1; i > 0; --i) {
      Canvas* a = sorted_[i - 1];
      bool after = a->sortingOrder > c->sortingOrder ||
                   (a->sortingOrder == c->sortingOrder && a->creationOrder() > c->creationOrder());
      if (!after) break;
      std::swap(sorted_[i - 1], sorted_[i]);
    }
  }
  return sorted_;
}

GameObject* UiSystem::Raycast(Vec2 screen) {
  GameObject* hit = nullptr;
  // The walk runs in drawing order and never stops early, so the last match wins. An object whose
  // rectangle misses the point does not rule out its children, which are tested on their own.
  auto visit = [&](const UiNode& n) {
    if (!n.screenRect.Contains(screen)) return;
    for (auto& c : n.object.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (g && g->raycastTarget && g->isActiveAndEnabled()) {
        hit = &n.object;  // drawn later, so on top of any earlier hit
        return;
      }
    }
  };
  for (Canvas* c : SortedCanvases()) UiTreeWalk::Root(*c, area_, visit);
  return hit;
}

bool UiSystem::pointerDown(int id) const { return id >= 0 && id < kMaxPointers && pointers_[id].down; }

GameObject* UiSystem::pointerPress(int id) const {
  return id >= 0 && id < kMaxPointers ? pointers_[id].press.get() : nullptr;
}

PointerEventData UiSystem::Data(int id, const Pointer& p, GameObject* hit, Vec2 delta) const {
  PointerEventData e;
  e.pointerId = id;
  e.position = p.position;
  e.delta = delta;
  e.pressPosition = p.pressPosition;
  e.pressed = p.down;
  e.hit = hit;
  e.press = p.press.get();
  return e;
}

void UiSystem::DeliverPointerEvents(const std::vector<Input::PointerEvent>& events) {
  for (const Input::PointerEvent& e : events) {
    if (e.id < 0 || e.id >= kMaxPointers) continue;
    Pointer& p = pointers_[e.id];
    // Taken before the handlers below overwrite p.position. The first event of an id has nothing
    // to compare with and gives zero: a first event at (100, 50) yields (0, 0), a next one at
    // (110, 50) yields (10, 0).
    Vec2 delta = p.known ? e.screen - p.position : Vec2{};
    p.known = true;
    switch (e.phase) {
      case Input::PointerPhase::Press:
        Press(e.id, p, e.screen);
        break;
      case Input::PointerPhase::Move:
        Move(e.id, p, e.screen, delta);
        break;
      case Input::PointerPhase::Release:
        if (p.down) {
          Release(e.id, p, e.screen, true);
        } else {
          // A release with no press sends no up or click; it only updates the position and, for
          // pointer 0, the hover.
          p.position = e.screen;
          if (e.id == 0) MoveOver(e.id, p, Raycast(e.screen));
        }
        break;
    }
  }
}

void UiSystem::MoveOver(int id, Pointer& p, GameObject* hit) {
  GameObject* old = p.over.get();
  if (old == hit) return;
  // The nearest object that holds both the old and the new hit keeps its hover and gets no event.
  // Going from Panel/A to Panel/B exits A and enters B; going from A onto Panel itself only exits
  // A.
  GameObject* common = nullptr;
  if (old && hit)
    for (GameObject* g = hit; g; g = ParentOf(g))
      if (IsSelfOrAbove(g, old)) {
        common = g;
        break;
      }
  // Both chains are recorded before any handler runs, since a handler may move objects to other
  // parents. If the old object has been destroyed, there are no exits and the new hit's chain is
  // entered up to the top.
  std::array<Handle<GameObject>, kMaxDepth> exits, enters;
  std::size_t nExit = old ? Chain(old, common, exits) : 0;
  std::size_t nEnter = Chain(hit, common, enters);
  p.over = hit;
  PointerEventData data = Data(id, p, hit, {});
  for (std::size_t i = 0; i < nExit; ++i)
    Send<IPointerExitHandler>(exits[i].get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  for (std::size_t i = 0; i < nEnter; ++i)
    Send<IPointerEnterHandler>(enters[i].get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void UiSystem::Press(int id, Pointer& p, Vec2 at) {
  if (p.down) Release(id, p, at, false);  // a second press without a release: the first ends unclicked
  p.down = true;
  p.position = at;
  p.pressPosition = at;
  // Held as a handle because the enter and exit handlers run by MoveOver, and then the down
  // handler, may destroy the hit; each later use reads it afresh and copes with null.
  Handle<GameObject> hit(Raycast(at));
  MoveOver(id, p, hit.get());
  if (GameObject* target = HandlerAbove<IPointerDownHandler>(hit.get())) {
    p.press = target;
    PointerEventData data = Data(id, p, hit.get(), {});
    Send<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  } else {
    // A click handler alone can hold the press, but it gets no down call.
    p.press = HandlerAbove<IPointerClickHandler>(hit.get());
  }
  p.drag = HandlerAbove<IDragHandler>(hit.get());
}

void UiSystem::Move(int id, Pointer& p, Vec2 at, Vec2 delta) {
  p.position = at;
  Handle<GameObject> hit;
  // A lifted finger is not hit-tested, so it causes no hover events.
  if (id == 0 || p.down) {
    hit = Raycast(at);
    MoveOver(id, p, hit.get());
  }
  // The drag goes to the holder chosen at the press, even when the pointer has left that object. A
  // move without displacement sends none.
  if (p.down && (delta.x != 0 || delta.y != 0))
    if (GameObject* drag = p.drag.get()) {
      PointerEventData data = Data(id, p, hit.get(), delta);
      Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void UiSystem::Release(int id, Pointer& p, Vec2 at, bool allowClick) {
  p.position = at;
  // Cleared before the event data is built, so up and click handlers see `pressed` as false, while
  // p.press still names the holder.
  p.down = false;
  Handle<GameObject> hit(Raycast(at));
  PointerEventData data = Data(id, p, hit.get(), {});
  Send<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // Read again because the up handler may have destroyed the holder. Releasing on a child of the
  // pressed control still clicks, as the search climbs from the hit; releasing over another
  // control does not.
  GameObject* press = p.press.get();
  if (allowClick && press && HandlerAbove<IPointerClickHandler>(hit.get()) == press) {
    // Rebuilt so the click does not carry pointers to objects that the up handler destroyed.
    data = Data(id, p, hit.get(), {});
    Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  // Dropped before the last MoveOver, so exit handlers find no press holder.
  p.press.reset();
  p.drag.reset();
  // A lifted finger is over nothing; the mouse stays where it is.
  MoveOver(id, p, id == 0 ? hit.get() : nullptr);
}

}  // namespace engine
