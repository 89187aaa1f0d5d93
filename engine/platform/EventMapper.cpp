#include "engine/platform/EventMapper.h"

namespace engine {

namespace {

bool KeyOf(SDL_Keycode k, Key& out) {
  switch (k) {
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_z: out = Key::Z; return true;
    case SDLK_x: out = Key::X; return true;
    case SDLK_ESCAPE: out = Key::Escape; return true;
    case SDLK_AC_BACK: out = Key::Escape; return true;  // a phone's back button
    case SDLK_p: out = Key::P; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = Key::Return; return true;
    case SDLK_a: out = Key::A; return true;
    case SDLK_d: out = Key::D; return true;
    case SDLK_w: out = Key::W; return true;
    case SDLK_s: out = Key::S; return true;
    case SDLK_F11: out = Key::F11; return true;
    case SDLK_BACKSPACE: out = Key::Backspace; return true;
    case SDLK_TAB: out = Key::Tab; return true;
    case SDLK_LALT:
    case SDLK_RALT: out = Key::Alt; return true;
    default: return false;
  }
}

bool ButtonOf(std::uint8_t b, Key& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = Key::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = Key::Right; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = Key::Up; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = Key::Down; return true;
    case SDL_CONTROLLER_BUTTON_A: out = Key::Space; return true;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_X: out = Key::Z; return true;
    case SDL_CONTROLLER_BUTTON_START: out = Key::Escape; return true;
    default: return false;
  }
}

// The stick counts as pressed past about half way and released under a quarter, so
// that it does not chatter around one threshold.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 8000;

}  // namespace

void EventMapper::Set(Input& input, Key k, Source s, bool down) {
  std::uint8_t& h = held_[static_cast<std::size_t>(k)];
  std::uint8_t before = h;
  h = down ? (h | s) : (h & ~s);
  if ((before != 0) != (h != 0)) input.QueueKey(k, h != 0);
}

void EventMapper::ReleaseAll(Input& input) {
  for (std::size_t i = 0; i < kKeys; ++i)
    if (held_[i]) {
      held_[i] = 0;
      input.QueueKey(static_cast<Key>(i), false);
    }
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
      if (KeyOf(code, k)) Set(input, k, kKeyboard, down);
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
    case SDL_CONTROLLERBUTTONUP:
      if (ButtonOf(e.cbutton.button, k)) Set(input, k, kPadButton, e.type == SDL_CONTROLLERBUTTONDOWN);
      // B also goes back in menus and panels (as Backspace).
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) Set(input, Key::Backspace, kPadButton, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      int v = e.caxis.value;
      auto stick = [&](Key negative, Key positive) {
        bool negHeld = held_[static_cast<std::size_t>(negative)] & kPadStick;
        bool posHeld = held_[static_cast<std::size_t>(positive)] & kPadStick;
        Set(input, negative, kPadStick, negHeld ? v < -kStickRelease : v <= -kStickPress);
        Set(input, positive, kPadStick, posHeld ? v > kStickRelease : v >= kStickPress);
      };
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick(Key::Left, Key::Right);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick(Key::Up, Key::Down);  // y grows downward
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
