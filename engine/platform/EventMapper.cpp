/*
 * Turns SDL events into queued key and pointer input and into window requests such as quit,
 * fullscreen and pause. A key, pad button or stick side is first translated into game keys, as a
 * bit mask or a pair from a table, and these go through one hold count per game key, so several
 * sources can hold the same key without cutting each other off. What each physical key or button
 * pressed is remembered until it is released. Handle takes one event at a time; EndPump then
 * compares the focus and minimized state with what was last reported and announces a change.
 */
#include "engine/platform/EventMapper.h"

#include <iterator>

#include "engine/input/KeyNames.h"

namespace engine {

namespace {

// The shift is defined for key indices below 32, which the assertion on Key::Count further down
// guarantees.
constexpr std::uint32_t Bit(Key key) { return 1u << static_cast<unsigned>(key); }

// The interface's own keys, whatever the game's keys are bound to: the arrows move the
// focus, Return and Space press, Escape and Backspace go back, Tab steps on.
std::uint32_t FixedKeys(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT: return Bit(Key::NavLeft);
    case SDLK_RIGHT: return Bit(Key::NavRight);
    case SDLK_UP: return Bit(Key::Up);
    case SDLK_DOWN: return Bit(Key::NavDown);
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Bit(Key::Return);
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE: return Bit(Key::Backspace);
    case SDLK_AC_BACK: return Bit(Key::Escape) | Bit(Key::Backspace);  // a phone's back button
    case SDLK_TAB: return Bit(Key::Tab);
    case SDLK_x: return Bit(Key::X);
    case SDLK_F11: return Bit(Key::F11);
    case SDLK_LALT:
    case SDLK_RALT: return Bit(Key::Alt);
    default: return 0;
  }
}

// Works beside the pad bindings, whatever they are. The result is a mask, so it can be merged with
// the bound keys before anything is counted.
std::uint32_t FixedButtons(std::uint8_t b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Bit(Key::NavLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Bit(Key::NavRight);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Bit(Key::Up);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Bit(Key::NavDown);
    case SDL_CONTROLLER_BUTTON_A: return Bit(Key::Return);
    case SDL_CONTROLLER_BUTTON_B: return Bit(Key::Backspace);
    default: return 0;
  }
}

// The left stick's sides, each axis's negative side before its positive one (y grows
// downward). Each holds its key and the focus key beside it, as the d-pad does.
struct StickSide {
  Key key, nav;
};
// HoldSide remembers a side by the bit of its first key, so no two rows may share that key. The Up
// row names one key twice: its count rises by two and falls by two, and still gives one press and
// one release.
constexpr StickSide kStickSides[] = {{Key::Left, Key::NavLeft}, {Key::Right, Key::NavRight}, {Key::Up, Key::Up},
                                     {Key::Down, Key::NavDown}};
// StickAxis finds the positive side at the next index, so these must move along if the rows are
// reordered.
constexpr std::size_t kStickX = 0, kStickY = 2;  // the axes' negative sides

static_assert(static_cast<std::size_t>(Key::Count) <= 32, "a key mask is 32 bits");

// The stick counts as pressed past about half way and released under a quarter, so
// that it does not chatter around one threshold.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 8000;

}  // namespace

// Queues a change when the count leaves or reaches zero. With Space and Return both down,
// Key::Return counts 1, 2, then 1, 0 as they are let go: the press is queued at the first step and
// the release at the last. A release at zero changes nothing.
void EventMapper::Hold(Input& input, Key k, bool down) {
  const std::size_t i = static_cast<std::size_t>(k);
  const bool before = count_[i] > 0;
  if (down) ++count_[i];
  else if (count_[i] > 0) --count_[i];
  if (before != (count_[i] > 0)) input.QueueKey(k, count_[i] > 0);
}

void EventMapper::HoldMask(Input& input, std::uint32_t keys, bool down) {
  for (std::size_t k = 0; k < kKeys; ++k)
    if (keys & (1u << k)) Hold(input, static_cast<Key>(k), down);
}

void EventMapper::HoldSide(Input& input, std::size_t side, bool down) {
  const StickSide& s = kStickSides[side];
  const std::uint32_t bit = Bit(s.key);
  // Axis events keep coming while the stick is held; without this test each one would raise the
  // counts again.
  if (((stick_ & bit) != 0) == down) return;
  stick_ = down ? (stick_ | bit) : (stick_ & ~bit);
  Hold(input, s.key, down);
  Hold(input, s.nav, down);
}

void EventMapper::StickAxis(Input& input, std::size_t negative, int value) {
  auto held = [&](std::size_t side) { return (stick_ & Bit(kStickSides[side].key)) != 0; };
  // The threshold depends on whether the side is already held. From rest, -12000 presses nothing
  // and -16000 presses; after that -12000 keeps it held, and -8000 lets go. Both sides are worked
  // out on each event, so a jump from one end to the other releases the old side as well.
  const bool negDown = held(negative) ? value < -kStickRelease : value <= -kStickPress;
  const bool posDown = held(negative + 1) ? value > kStickRelease : value >= kStickPress;
  HoldSide(input, negative, negDown);
  HoldSide(input, negative + 1, posDown);
}

// Keys and pad buttons share this logic with separate lists. The mask is stored at the press, so
// changing the bindings while a key is down cannot leave a game key stuck; on release the mask
// passed in is ignored.
void EventMapper::Physical(Input& input, std::vector<Held>& held, std::int32_t code, std::uint32_t keys, bool down) {
  auto it = held.begin();
  while (it != held.end() && it->code != code) ++it;
  if (down) {
    if (it != held.end()) return;  // already down
    held.push_back({code, keys});
  } else {
    if (it == held.end()) return;  // pressed before the window had the focus, or caught
    keys = it->keys;  // what it pressed, whatever the table says now
    held.erase(it);
  }
  HoldMask(input, keys, down);
}

void EventMapper::ReleaseAll(Input& input) {
  for (std::size_t i = 0; i < kKeys; ++i)
    if (count_[i]) {
      // The count is zeroed directly, so a key held by several sources still gets a single
      // release.
      count_[i] = 0;
      input.QueueKey(static_cast<Key>(i), false);
    }
  // With the records gone, a late key-up finds no entry and cannot lower a count that a newer
  // press has raised.
  heldKeys_.clear();
  heldButtons_.clear();
  stick_ = 0;
}

// Takes back just the pad's share of the counts, so a game key that the keyboard also holds stays
// down.
void EventMapper::ReleasePad(Input& input) {
  for (const Held& h : heldButtons_) HoldMask(input, h.keys, false);
  heldButtons_.clear();
  for (std::size_t side = 0; side < std::size(kStickSides); ++side) HoldSide(input, side, false);
}

// One code may be bound to several game keys, and all their bits are returned. Zero marks an empty
// binding and never matches.
std::uint32_t EventMapper::BoundKeys(const Input& input, std::int32_t code) {
  std::uint32_t keys = 0;
  const KeyBindings& b = input.bindings();
  for (std::size_t k = 0; k < kKeys; ++k)
    for (std::int32_t c : b.keyboard[k])
      if (c != 0 && c == code) keys |= 1u << k;
  return keys;
}

// Here negative entries are the empty ones, since 0 is a real button in SDL (A).
std::uint32_t EventMapper::BoundButtons(const Input& input, int button) {
  std::uint32_t keys = 0;
  const KeyBindings& b = input.bindings();
  for (std::size_t k = 0; k < kKeys; ++k)
    for (std::int8_t c : b.pad[k])
      if (c >= 0 && c == button) keys |= 1u << k;
  return keys;
}

// Gives a finger a small stable index for as long as it is down. Returns -1 for an unknown finger
// when not creating, or when all slots are taken; such a finger is then ignored until it is lifted
// and put down again.
int EventMapper::FingerSlot(SDL_FingerID id, bool create) {
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingerUsed_[i] && fingers_[i] == id) return static_cast<int>(i);
  if (!create) return -1;
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (!fingerUsed_[i]) {
      fingerUsed_[i] = true;
      fingers_[i] = id;
      return static_cast<int>(i);
    }
  return -1;
}

// Adds to `ev` and never resets it, so requests from several events can gather in one
// WindowEvents.
void EventMapper::Handle(const SDL_Event& e, Input& input, WindowEvents& ev) {
  switch (e.type) {
    case SDL_QUIT:
      ev.quit = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: ev.quit = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          ReleaseAll(input);  // the key-up events go to another window
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: minimized_ = true; break;
    case SDL_APP_DIDENTERFOREGROUND: minimized_ = false; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      if (down && e.key.repeat) break;
      SDL_Keycode code = e.key.keysym.sym;
      bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
      // Leaving before Physical means no press is recorded, so the later key-up of Enter is
      // ignored too.
      if (down && enter && (e.key.keysym.mod & KMOD_ALT)) {
        ev.toggleFullscreen = true;  // not a Return for the game
        break;
      }
      if (down && code == SDLK_F11) ev.toggleFullscreen = true;
      // The bit number is the number of the function key: F1 sets bit 1, F5 sets bit 5 (value 32).
      if (down && code >= SDLK_F1 && code <= SDLK_F12) ev.functionKeys |= 1u << (1 + (code - SDLK_F1));
      // Only presses are caught. Releases go on to Physical, so a key held since before the
      // capture still comes up.
      if (down && input.capturing()) {
        // The options wait for a key to bind: Escape gives up, a key without a name waits on.
        if (code == SDLK_ESCAPE) input.SetCaptured({Input::Capture::Cancelled, 0});
        else if (!KeyCodeName(code).empty()) input.SetCaptured({Input::Capture::Key, code});
        break;
      }
      // The masks are joined before counting, so a game key that is both bound and fixed to this
      // code is held once, not twice.
      Physical(input, heldKeys_, code, down ? BoundKeys(input, code) | FixedKeys(code) : 0, down);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report touches as mouse events; they are dropped here because the finger
      // events already deliver them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      input.QueuePointer({e.type == SDL_MOUSEBUTTONDOWN ? Input::PointerPhase::Press : Input::PointerPhase::Release, 0,
                          {static_cast<float>(e.button.x) * scale_.x, static_cast<float>(e.button.y) * scale_.y}});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      input.QueuePointer({Input::PointerPhase::Move, 0,
                          {static_cast<float>(e.motion.x) * scale_.x, static_cast<float>(e.motion.y) * scale_.y}});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (slot < 0) break;
      // SDL gives finger positions as fractions of the window, so 0.25 on a drawable 1200 wide
      // becomes 300.
      Vec2 at{e.tfinger.x * drawable_.x, e.tfinger.y * drawable_.y};
      Input::PointerPhase phase = e.type == SDL_FINGERDOWN ? Input::PointerPhase::Press
                                  : e.type == SDL_FINGERUP ? Input::PointerPhase::Release
                                                           : Input::PointerPhase::Move;
      // Pointer 0 is the mouse, so fingers start at 1.
      input.QueuePointer({phase, slot + 1, at});
      // Freed after the release is queued, which needs the slot's number; the next finger down may
      // reuse it.
      if (e.type == SDL_FINGERUP) fingerUsed_[static_cast<std::size_t>(slot)] = false;
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      const int b = e.cbutton.button;
      // A button without a name is swallowed and the capture waits on.
      if (down && input.capturing()) {
        if (!PadButtonName(b).empty()) input.SetCaptured({Input::Capture::PadButton, b});
        break;
      }
      // Pads' buttons and keyboard keys never share a code: pads' are kept apart.
      Physical(input, heldButtons_, b, down ? BoundButtons(input, b) | FixedButtons(e.cbutton.button) : 0, down);
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      // The left stick walks, squats and moves the focus.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) StickAxis(input, kStickX, e.caxis.value);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) StickAxis(input, kStickY, e.caxis.value);
      break;
    default:
      break;
  }
}

// Call it once the waiting events have gone through Handle. Focus lost and regained in between
// then cancels out and `pause` is left as it was; otherwise it becomes 1 on pausing and -1 on
// resuming.
void EventMapper::EndPump(WindowEvents& ev) {
  bool paused = !focused_ || minimized_;
  if (paused != reportedPaused_) {
    reportedPaused_ = paused;
    ev.pause = paused ? 1 : -1;
  }
}

}  // namespace engine
