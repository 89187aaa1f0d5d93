#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

constexpr Color kHighlight{1.0f, 0.847f, 0.247f, 1};
constexpr float kThickness = 6;

}  // namespace

void FocusNavigator::Start() {}

Button* FocusNavigator::focused() const { return focused_.get(); }

std::string FocusNavigator::focusedName() const {
  Button* b = focused_.get();
  return b ? b->gameObject().name() : std::string();
}

bool FocusNavigator::OnTop(Button& b, Vec2& centre, Vec2* half) {
  GameObject& go = b.gameObject();
  if (!b.isActiveAndEnabled() || !b.interactable() || !go.activeInHierarchy()) return false;
  auto* rt = go.GetComponent<RectTransform>();
  if (!rt || rt->hidden()) return false;
  Rect r = rt->rect();
  centre = rt->LocalToScreen({r.x + r.w / 2, r.y + r.h / 2});
  if (half) {
    const Vec2 a = rt->LocalToScreen({r.x, r.y}), c = rt->LocalToScreen({r.x + r.w, r.y + r.h});
    *half = {std::fabs(c.x - a.x) / 2, std::fabs(c.y - a.y) / 2};
  }
  UiSystem* ui = UiSystem::Find(scenes());
  if (!ui) return false;
  // Off the window (a world page beside the one on view) is out of reach.
  const Vec2 view = ui->viewport();
  if (centre.x < 0 || centre.y < 0 || centre.x >= view.x || centre.y >= view.y) return false;
  GameObject* hit = ui->Raycast(centre);
  // The highlight never takes pointers, so it does not hide its own button.
  return hit && hit->transform().IsChildOf(go.transform());
}

bool FocusNavigator::Reachable(Button& b) {
  Vec2 centre;
  return OnTop(b, centre);
}

void FocusNavigator::Collect() {
  candidates_.clear();
  UiSystem* ui = UiSystem::Find(scenes());
  if (!ui) return;
  Scene* active = &scenes().active();
  Scene* kept = &scenes().persistent();
  for (const Handle<Button>& h : ui->buttons()) {
    Button* b = h.get();
    GameObject& go = b->gameObject();
    // An object's first button is the one it answers with.
    if (!go.activeInHierarchy() || go.GetComponent<Button>() != b) continue;
    if (&go.scene() != active && &go.scene() != kept) continue;
    Vec2 centre, half;
    if (OnTop(*b, centre, &half)) candidates_.push_back({b, centre, half});
  }
  // The scenes' order first (the loaded scene's objects, then the kept ones), so that
  // buttons the reading order cannot tell apart keep one order whenever they woke.
  std::sort(candidates_.begin(), candidates_.end(), [kept](const Candidate& a, const Candidate& b) {
    const GameObject &ga = a.button->gameObject(), &gb = b.button->gameObject();
    const bool ka = &ga.scene() == kept, kb = &gb.scene() == kept;
    if (ka != kb) return kb;
    return ga.sceneOrder() < gb.sceneOrder();
  });
  // Reading order: rows from the top (a row is 24 px high), then from the left.
  std::stable_sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    const float dy = a.centre.y - b.centre.y;
    if (std::fabs(dy) > 24) return dy < 0;
    return a.centre.x < b.centre.x;
  });
}

void FocusNavigator::Focus(Button* b) {
  focused_ = b;
  PlaceHighlight();
}

void FocusNavigator::ClearFocus() { Focus(nullptr); }

Button* FocusNavigator::ReturnTarget() {
  while (!returnTo_.empty() && !returnTo_.back()) returnTo_.pop_back();  // gone with its scene
  return returnTo_.empty() ? nullptr : returnTo_.back().get();
}

void FocusNavigator::Remember(Button& covered) {
  // Panels open over panels a few deep at most; the oldest is dropped past that.
  if (returnTo_.size() == kReturnDepth) returnTo_.erase(returnTo_.begin());
  returnTo_.push_back(&covered);
}

void FocusNavigator::PlaceHighlight() {
  Button* b = focused_.get();
  GameObject* h = highlight_.get();
  if (!b) {
    if (h) h->SetActive(false);
    return;
  }
  if (h && &h->scene() != &b->gameObject().scene()) {
    // A button of the other scene (an advert's card is kept across levels): an object
    // never hangs under another scene's, which would free it under the other's feet.
    h->SetActive(false);
    h->transform().SetParent(nullptr, false);
    scenes().Destroy(h);
    highlight_ = nullptr;
    h = nullptr;
  }
  if (!h) {
    h = &b->gameObject().scene().CreateObject("FocusHighlight", &b->transform());
    h->AddComponent<RectTransform>().Stretch(-kThickness - 2);
    struct Edge {
      Vec2 min, max, pivot, size;
    };
    for (const Edge& e : {Edge{{0, 1}, {1, 1}, {0.5f, 1}, {0, kThickness}}, Edge{{0, 0}, {1, 0}, {0.5f, 0}, {0, kThickness}},
                          Edge{{0, 0}, {0, 1}, {0, 0.5f}, {kThickness, 0}}, Edge{{1, 0}, {1, 1}, {1, 0.5f}, {kThickness, 0}}}) {
      GameObject& edge = b->gameObject().scene().CreateObject("Edge", &h->transform());
      edge.AddComponent<RectTransform>().Set(e.min, e.max, e.pivot, {0, 0}, e.size);
      auto& image = edge.AddComponent<Image>();
      image.color = kHighlight;
      image.raycastTarget = false;
    }
    highlight_ = h;
  } else if (h->transform().parent() != &b->transform()) {
    // Last among the button's children: drawn over its picture and label.
    h->transform().SetParent(&b->transform(), false);
  }
  h->SetActive(true);
}

bool FocusNavigator::FocusFirst() {
  Collect();
  if (candidates_.empty()) return false;
  for (const std::string& name : preferred)
    for (const Candidate& c : candidates_)
      if (c.button->gameObject().name() == name) {
        Focus(c.button);
        return true;
      }
  Focus(candidates_.front().button);
  return true;
}

bool FocusNavigator::MoveFocus(Vec2 d) {
  Button* from = focused_.get();
  Vec2 at, half;
  if (!from || !OnTop(*from, at, &half)) return FocusFirst();
  Collect();
  // Buttons in the same row (or column) that way come first, the nearest one; else the
  // nearest that way, one off to the side counting as twice as far.
  Button* best = nullptr;
  bool bestInBand = false;
  float bestScore = 0;
  for (const Candidate& c : candidates_) {
    if (c.button == from) continue;
    const Vec2 v{c.centre.x - at.x, c.centre.y - at.y};
    const float along = v.x * d.x + v.y * d.y;
    if (along <= 1) continue;
    const float across = std::fabs(v.x * d.y - v.y * d.x);
    const float reach = d.x != 0 ? half.y + c.half.y : half.x + c.half.x;
    const bool inBand = across < reach;
    const float score = inBand ? along : along + 2 * across;
    if (!best || (inBand && !bestInBand) || (inBand == bestInBand && score < bestScore)) {
      best = c.button;
      bestInBand = inBand;
      bestScore = score;
    }
  }
  if (!best) return false;
  Focus(best);
  return true;
}

bool FocusNavigator::FocusNext() {
  Button* from = focused_.get();
  if (!from || !Reachable(*from)) return FocusFirst();
  Collect();
  for (std::size_t i = 0; i < candidates_.size(); ++i)
    if (candidates_[i].button == from) {
      Focus(candidates_[(i + 1) % candidates_.size()].button);
      return true;
    }
  return FocusFirst();
}

bool FocusNavigator::Activate() {
  Button* b = focused_.get();
  if (!b || !Reachable(*b)) return FocusFirst();
  return b->Press();
}

bool FocusNavigator::Back() {
  Collect();
  for (const std::string& name : backButtons)
    for (const Candidate& c : candidates_)
      if (c.button->gameObject().name() == name) return c.button->Press();
  return false;
}

void FocusNavigator::Update() {
  const Input* in = context().input;
  if (!in) return;
  bool pointer = false;
  for (const Input::PointerEvent& e : in->pointerEvents()) pointer = pointer || e.phase == Input::PointerPhase::Press;
  if (enabled && !enabled()) {
    if (focused_) ClearFocus();
    coveredOver_ = false;
    // Keys in use when a panel comes up (Escape paused, or play ended): it shows the
    // focus at once. A click in between says the mouse is in use.
    if (in->anyKeyDown()) focusWhenEnabled_ = true;
    if (pointer) focusWhenEnabled_ = false;
    wasEnabled_ = false;
    return;
  }
  // The key that brought the panel up may be this frame's (its handler ran first).
  if (!wasEnabled_ && in->anyKeyDown()) focusWhenEnabled_ = true;
  wasEnabled_ = true;
  if (pointer) {
    focusWhenEnabled_ = false;
    coveredOver_ = false;
    if (focused_) ClearFocus();
  } else if (focusWhenEnabled_) {
    focusWhenEnabled_ = false;
    // Only shown: this frame's keys brought the panel and press nothing on it. Covered
    // at once by something without a button yet, it waits for one.
    if (!focused_) {
      if (FocusFirst()) return;
      coveredOver_ = true;
    }
  }
  if (Button* b = focused_.get()) {
    // A panel opened over the focused button: the focus goes to the panel, and comes
    // back when the panel's own focused button goes away with it.
    if (!Reachable(*b)) {
      Button* back = ReturnTarget();
      if (back && back != b && Reachable(*back)) {
        returnTo_.pop_back();
        coveredOver_ = false;
        Focus(back);
      } else {
        if (b->gameObject().activeInHierarchy() && back != b) Remember(*b);
        if (!FocusFirst()) {
          ClearFocus();
          coveredOver_ = true;
        }
      }
    }
  } else if (coveredOver_) {
    // Covered by something without a button yet (an advert counting down): the focus
    // goes to its first button when one shows, or back where it was when it goes.
    Button* back = ReturnTarget();
    if (back && Reachable(*back)) {
      returnTo_.pop_back();
      coveredOver_ = false;
      Focus(back);
    } else {
      FocusFirst();  // the cover's own button; when it goes, the focus still goes back
    }
  }
  if (!in->anyKeyDown()) return;
  // The interface's arrows, and the game's own walking keys (whatever they are bound to,
  // and as scripts name them).
  auto down = [in](Key a, Key b, Key c = Key::Count) {
    return in->GetKeyDown(a) || in->GetKeyDown(b) || (c != Key::Count && in->GetKeyDown(c));
  };
  if (down(Key::Up, Key::W)) MoveFocus({0, -1});
  else if (down(Key::NavDown, Key::Down, Key::S)) MoveFocus({0, 1});
  else if (down(Key::NavLeft, Key::Left, Key::A)) MoveFocus({-1, 0});
  else if (down(Key::NavRight, Key::Right, Key::D)) MoveFocus({1, 0});
  else if (in->GetKeyDown(Key::Tab)) FocusNext();
  else if (down(Key::Return, Key::Space)) pending_ = Pending::Activate;
  else if (backKeys && down(Key::Escape, Key::Backspace)) pending_ = Pending::Back;
}

void FocusNavigator::LateUpdate() {
  // After every Update: the key that pressed a button is not read again by what the
  // button brings back (Space on the pause panel's resume does not also jump).
  const Pending p = pending_;
  pending_ = Pending::None;
  if (p == Pending::Activate) Activate();
  else if (p == Pending::Back) Back();
}

}  // namespace engine
