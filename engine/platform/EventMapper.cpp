#include "engine/platform/EventMapper.h"

#include "engine/input/KeyNames.h"

namespace engine {

namespace {

// The interface's own keys, whatever the game's keys are bound to: the arrows move the
// focus, Return and Space press, Escape and Backspace go back, Tab steps on.
std::uint32_t FixedKeys(SDL_Keycode k) {
  auto bit = [](Key key) { return 1u << static_cast<unsigned>(key); };
  switch (k) {
    case SDLK_LEFT: return bit(Key::NavLeft);
    case SDLK_RIGHT: return bit(Key::NavRight);
    case SDLK_UP: return bit(Key::Up);
    case SDLK_DOWN: return bit(Key::NavDown);
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return bit(Key::Return);
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE: return bit(Key::Backspace);
    case SDLK_AC_BACK: return bit(Key::Escape) | bit(Key::Backspace);  // a phone's back button
    case SDLK_TAB: return bit(Key::Tab);
    case SDLK_x: return bit(Key::X);
    case SDLK_F11: return bit(Key::F11);
    case SDLK_LALT:
    case SDLK_RALT: return bit(Key::Alt);
    default: return 0;
  }
}

std::uint32_t FixedButtons(std::uint8_t b) {
  auto bit = [](Key key) { return 1u << static_cast<unsigned>(key); };
  switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return bit(Key::NavLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return bit(Key::NavRight);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return bit(Key::Up);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return bit(Key::NavDown);
    case SDL_CONTROLLER_BUTTON_A: return bit(Key::Return);
    case SDL_CONTROLLER_BUTTON_B: return bit(Key::Backspace);
    default: return 0;
  }
}

static_assert(static_cast<std::size_t>(Key::Count) <= 32, "a key mask is 32 bits");

// The stick counts as pressed past about half way and released under a quarter, so
// that it does not chatter around one threshold.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 8000;

}  // namespace

void EventMapper::Hold(Input& input, Key k, bool down) {
  const std::size_t i = static_cast<std::size_t>(k);
  const bool before = count_[i] > 0;
  if (down) ++count_[i];
  else if (count_[i] > 0) --count_[i];
  if (before != (count_[i] > 0)) input.QueueKey(k, count_[i] > 0);
}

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
  for (std::size_t k = 0; k < kKeys; ++k)
    if (keys & (1u << k)) Hold(input, static_cast<Key>(k), down);
}

void EventMapper::ReleaseAll(Input& input) {
  for (std::size_t i = 0; i < kKeys; ++i)
    if (count_[i]) {
      count_[i] = 0;
      input.QueueKey(static_cast<Key>(i), false);
    }
  heldKeys_.clear();
  heldButtons_.clear();
  stick_ = 0;
}

void EventMapper::ReleasePad(Input& input) {
  for (const Held& h : heldButtons_)
    for (std::size_t k = 0; k < kKeys; ++k)
      if (h.keys & (1u << k)) Hold(input, static_cast<Key>(k), false);
  heldButtons_.clear();
  // Each side of the stick held its key and the focus key beside it.
  struct Side {
    Key key, nav;
  };
  for (Side s : {Side{Key::Left, Key::NavLeft}, Side{Key::Right, Key::NavRight}, Side{Key::Up, Key::Up},
                 Side{Key::Down, Key::NavDown}})
    if (stick_ & (1u << static_cast<unsigned>(s.key))) {
      Hold(input, s.key, false);
      Hold(input, s.nav, false);
    }
  stick_ = 0;
}

std::uint32_t EventMapper::BoundKeys(const Input& input, std::int32_t code) {
  std::uint32_t keys = 0;
  const KeyBindings& b = input.bindings();
  for (std::size_t k = 0; k < kKeys; ++k)
    for (std::int32_t c : b.keyboard[k])
      if (c != 0 && c == code) keys |= 1u << k;
  return keys;
}

std::uint32_t EventMapper::BoundButtons(const Input& input, int button) {
  std::uint32_t keys = 0;
  const KeyBindings& b = input.bindings();
  for (std::size_t k = 0; k < kKeys; ++k)
    for (std::int8_t c : b.pad[k])
      if (c >= 0 && c == button) keys |= 1u << k;
  return keys;
}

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

void EventMapper::Handle(const SDL_Event& e, Input& input, WindowEvents& ev) {
  Key k;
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
      if (down && enter && (e.key.keysym.mod & KMOD_ALT)) {
        ev.toggleFullscreen = true;  // not a Return for the game
        break;
      }
      if (down && code == SDLK_F11) ev.toggleFullscreen = true;
      if (down && code >= SDLK_F1 && code <= SDLK_F12) ev.functionKeys |= 1u << (1 + (code - SDLK_F1));
      if (down && input.capturing()) {
        // The options wait for a key to bind: Escape gives up, a key without a name waits on.
        if (code == SDLK_ESCAPE) input.SetCaptured({Input::Capture::Cancelled, 0});
        else if (!KeyCodeName(code).empty()) input.SetCaptured({Input::Capture::Key, code});
        break;
      }
      Physical(input, heldKeys_, code, down ? BoundKeys(input, code) | FixedKeys(code) : 0, down);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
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
      Vec2 at{e.tfinger.x * drawable_.x, e.tfinger.y * drawable_.y};
      Input::PointerPhase phase = e.type == SDL_FINGERDOWN ? Input::PointerPhase::Press
                                  : e.type == SDL_FINGERUP ? Input::PointerPhase::Release
                                                           : Input::PointerPhase::Move;
      input.QueuePointer({phase, slot + 1, at});
      if (e.type == SDL_FINGERUP) fingerUsed_[static_cast<std::size_t>(slot)] = false;
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      const int b = e.cbutton.button;
      if (down && input.capturing()) {
        if (!PadButtonName(b).empty()) input.SetCaptured({Input::Capture::PadButton, b});
        break;
      }
      // Pads' buttons and keyboard keys never share a code: pads' are kept apart.
      Physical(input, heldButtons_, b, down ? BoundButtons(input, b) | FixedButtons(e.cbutton.button) : 0, down);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // The left stick walks, squats and moves the focus, as the d-pad does out of the box.
      int v = e.caxis.value;
      auto stick = [&](Key negative, Key positive, Key navNegative, Key navPositive) {
        auto side = [&](Key k, Key nav, bool wanted) {
          const std::uint32_t bit = 1u << static_cast<unsigned>(k);
          const bool held = (stick_ & bit) != 0;
          if (held == wanted) return;
          stick_ = wanted ? (stick_ | bit) : (stick_ & ~bit);
          Hold(input, k, wanted);
          Hold(input, nav, wanted);
        };
        const bool negHeld = stick_ & (1u << static_cast<unsigned>(negative));
        const bool posHeld = stick_ & (1u << static_cast<unsigned>(positive));
        side(negative, navNegative, negHeld ? v < -kStickRelease : v <= -kStickPress);
        side(positive, navPositive, posHeld ? v > kStickRelease : v >= kStickPress);
      };
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick(Key::Left, Key::Right, Key::NavLeft, Key::NavRight);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick(Key::Up, Key::Down, Key::Up, Key::NavDown);  // y grows downward
      break;
    }
    default:
      break;
  }
}

void EventMapper::EndPump(WindowEvents& ev) {
  bool paused = !focused_ || minimized_;
  if (paused != reportedPaused_) {
    reportedPaused_ = paused;
    ev.pause = paused ? 1 : -1;
  }
}

}  // namespace engine
