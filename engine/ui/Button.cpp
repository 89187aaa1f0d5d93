/*
 * Turns pointer events and scripted requests into button clicks and keeps the button's look in
 * step with its state. The pointer handlers record, per pointer, which ones are down on the button
 * and which are over it, then ApplyLook derives the look from those two masks and the interactable
 * flag. Clicks from pointers and from ClickButtonByName both end in Press, which does not consult
 * the masks.
 */
#include "engine/ui/Button.h"

#include <limits>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// One mask bit per pointer, so pointer 3 gives 8. An id outside 0 to 31 gives 0, which leaves the
// masks unchanged: such a pointer can click but never shows the button as pressed.
std::uint32_t Button::Bit(int pointerId) {
  return pointerId >= 0 && pointerId < 32 ? (1u << pointerId) : 0u;
}

// insideMask_ is kept, so after switching back on, a pointer still over the button needs only a
// new press to look pressed.
void Button::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  if (!on) pressedMask_ = 0;  // a press held while it was switched off never clicks
  ApplyLook();
}

void Button::AddCall(GameObject& target, std::string method, std::vector<Arg> args) {
  calls_.push_back({Handle<GameObject>(&target), target.name(), std::move(method), std::move(args)});
}

void Button::AddListener(std::function<void()> fn) {
  if (fn) listeners_.push_back(std::move(fn));
}

bool Button::Press() {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  // Taken before any outside code runs; once it expires, this button's members must not be
  // touched.
  std::weak_ptr<void> alive = AliveToken();
  Context& ctx = context();
  if (clickSound && ctx.audio) ctx.audio->PlayOneShot(clickSound, clickVolume);
  // Copies: a call may change this button's calls, or destroy it (then the rest is dropped).
  const std::string self = gameObject().name();
  // Indexed, with the size read again on each pass, because a call may add to or clear calls_ and
  // would invalidate iterators.
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    Call call = calls_[i];
    GameObject* target = call.target.get();
    if (!target) {
      Log::Warning("button \"" + self + "\": the object \"" + call.targetName + "\" that \"" + call.method +
                   "\" was meant for is gone");
    } else if (target->SendMessage(call.method, call.args) == 0) {
      Log::Warning("button \"" + self + "\": no active component of \"" + call.targetName + "\" has the method \"" +
                   call.method + "\"");
    }
    if (alive.expired()) return true;
  }
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    std::function<void()> fn = listeners_[i];
    fn();
    if (alive.expired()) return true;
  }
  return true;
}

// The graphic found is kept in targetGraphic, so the lookup runs again only while that handle is
// empty.
Graphic* Button::ResolveTarget() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  return targetGraphic.get();
}

void Button::ApplyLook() {
  Graphic* g = ResolveTarget();
  if (!g) return;
  enum class State { Normal, Pressed, Disabled };
  // Disabled wins over pressed.
  State state = !interactable_ ? State::Disabled : isPressed() ? State::Pressed : State::Normal;
  switch (transition) {
    case Transition::None:
      break;
    case Transition::ColorTint:
      g->SetTint(state == State::Disabled ? disabledColor : state == State::Pressed ? pressedColor : normalColor);
      break;
    case Transition::SpriteSwap:
      if (auto* image = dynamic_cast<Image*>(g)) {
        const Sprite* swap = state == State::Pressed ? &pressedSprite : state == State::Disabled ? &disabledSprite : nullptr;
        if (swap && swap->info())
          image->SetOverrideSprite(*swap);
        else
          image->ClearOverrideSprite();
      }
      break;
  }
}

void Button::Awake() {
  UiSystem::Of(scenes()).AddButton(*this);
  ApplyLook();
}

void Button::OnEnable() { ApplyLook(); }

// Both masks are dropped, so a pointer must enter and press anew before the button looks pressed
// again.
void Button::OnDisable() {
  pressedMask_ = 0;
  insideMask_ = 0;
  ApplyLook();
}

void Button::OnPointerDown(const PointerEventData& e) {
  if (!interactable_) return;
  pressedMask_ |= Bit(e.pointerId);
  ApplyLook();
}

void Button::OnPointerUp(const PointerEventData& e) {
  pressedMask_ &= ~Bit(e.pointerId);
  ApplyLook();
}

void Button::OnPointerEnter(const PointerEventData& e) {
  insideMask_ |= Bit(e.pointerId);
  ApplyLook();
}

// The pressed bit stays, so sliding back in with the pointer still down shows the pressed look
// again.
void Button::OnPointerExit(const PointerEventData& e) {
  insideMask_ &= ~Bit(e.pointerId);
  ApplyLook();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

namespace {
// Without a RectTransform, a zero x or y scale on the object or an ancestor counts; z is ignored.
bool ScaledAway(GameObject& go) {
  if (RectTransform* rt = go.GetComponent<RectTransform>()) return rt->hidden();
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    Vec3 s = t->localScale();
    if (s.x == 0 || s.y == 0) return true;
  }
  return false;
}
}  // namespace

bool ClickButtonByName(SceneManager& scenes, std::string_view name) {
  Button* best = nullptr;
  std::uint64_t bestOrder = std::numeric_limits<std::uint64_t>::max();
  for (Scene* scene : {&scenes.active(), &scenes.persistent()})
    for (auto& o : scene->objects()) {
      // Keeps the lowest creation order across both scenes: with matches of order 12, 5 and 9, 12
      // is taken, 5 replaces it and 9 is skipped.
      if (!o || o->creationOrder() >= bestOrder || o->name() != name || !o->activeInHierarchy()) continue;
      for (auto& c : o->components()) {
        auto* b = dynamic_cast<Button*>(c.get());
        if (b && b->isActiveAndEnabled() && b->interactable() && !ScaledAway(*o)) {
          best = b;
          bestOrder = o->creationOrder();
          break;
        }
      }
    }
  if (!best) {
    Log::Warning("no active, interactable button named \"" + std::string(name) + "\" to click");
    return false;
  }
  return best->Press();
}

}  // namespace engine
