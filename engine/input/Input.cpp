/*
 * Turns queued key and pointer events into per-frame state. The Queue methods only check and
 * store; BeginFrame applies everything in one go, so the answers stay the same until its next
 * call. Key edges last one frame, while held keys and pointer positions carry over.
 */
#include "engine/input/Input.h"

namespace engine {
namespace {
constexpr std::string_view kNames[] = {"Left", "Right", "Up", "Down", "Space", "Z", "X", "Escape", "P", "Return",
                                       "A", "D", "W", "S", "F11", "Backspace", "Tab", "Alt",
                                       "NavLeft", "NavRight", "NavDown", "Store", "Laser", "Flame", "Bomb"};
// Names are looked up by Key value, so their order must follow the enum; this checks only the
// count.
static_assert(std::size(kNames) == static_cast<std::size_t>(Key::Count));
}  // namespace

bool Input::anyKeyDown() const {
  for (bool d : down_)
    if (d) return true;
  return false;
}

void Input::QueueKey(Key k, bool pressed) {
  // BeginFrame indexes its arrays by key unchecked, so Count and above must stop here.
  if (k >= Key::Count) return;
  queuedKeys_.push_back({k, pressed});
}

void Input::QueuePointer(PointerEvent e) {
  if (e.id < 0 || e.id >= kMaxPointers) return;
  queuedPointers_.push_back(e);
}

void Input::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
  // Releases held back from the previous frame come first.
  scratch_.clear();
  scratch_.swap(deferred_);
  scratch_.insert(scratch_.end(), queuedKeys_.begin(), queuedKeys_.end());
  frameQueue_.swap(queuedKeys_);
  queuedKeys_.clear();
  for (const KeyEvent& e : scratch_) {
    std::size_t i = Index(e.key);
    if (e.pressed) {
      if (!held_[i]) down_[i] = true;
      held_[i] = true;
    } else if (down_[i]) {
      // Press and release queued together: this frame reports down and held, the next one up and
      // no longer held.
      deferred_.push_back(e);  // pressed this frame: seen held for one frame first
    } else if (held_[i]) {
      held_[i] = false;
      up_[i] = true;
    }
  }
  pointerEvents_.swap(queuedPointers_);
  queuedPointers_.clear();
  // Pointer releases are not held back: after a press and release in one frame PointerDown is
  // false, and only pointerEvents() shows the tap.
  for (const PointerEvent& e : pointerEvents_) {
    auto id = static_cast<std::size_t>(e.id);
    pointerPos_[id] = e.screen;
    if (e.phase == PointerPhase::Press) pointerDown_[id] = true;
    if (e.phase == PointerPhase::Release) pointerDown_[id] = false;
  }
}

bool Input::PointerDown(int id) const {
  return id >= 0 && id < kMaxPointers && pointerDown_[static_cast<std::size_t>(id)];
}

Vec2 Input::PointerPosition(int id) const {
  return id >= 0 && id < kMaxPointers ? pointerPos_[static_cast<std::size_t>(id)] : Vec2{};
}

std::string_view Input::KeyName(Key k) {
  return k < Key::Count ? kNames[static_cast<std::size_t>(k)] : std::string_view("?");
}

bool Input::ParseKey(std::string_view name, Key& out) {
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) {
      out = static_cast<Key>(i);
      return true;
    }
  return false;
}

}  // namespace engine
