/*
 * Builds the out-of-the-box binding table, one row per game key, from SDL key codes and controller
 * buttons.
 */
#include "engine/input/KeyBindings.h"

#include <SDL.h>

namespace engine {

KeyBindings KeyBindings::Defaults() {
  // Starts with nothing bound, so keys not set below, such as Up and Return, keep 0 and -1. An
  // empty pad slot can't be 0, which is SDL's A button.
  KeyBindings b;
  auto set = [&b](Key k, KeySlots keys, ButtonSlots buttons) {
    // Replaces both slots at once: a second call for the same key would drop the first one's
    // bindings.
    b.keyboard[static_cast<std::size_t>(k)] = keys;
    b.pad[static_cast<std::size_t>(k)] = buttons;
  };
  set(Key::Left, {SDLK_LEFT, SDLK_a}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1});
  set(Key::Right, {SDLK_RIGHT, SDLK_d}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, -1});
  set(Key::Down, {SDLK_DOWN, SDLK_s}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, -1});
  set(Key::Space, {SDLK_SPACE, SDLK_w}, {SDL_CONTROLLER_BUTTON_A, -1});
  set(Key::Z, {SDLK_z, 0}, {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X});
  set(Key::Escape, {SDLK_ESCAPE, SDLK_p}, {SDL_CONTROLLER_BUTTON_START, -1});
  set(Key::Store, {SDLK_TAB, 0}, {SDL_CONTROLLER_BUTTON_BACK, -1});
  set(Key::Laser, {SDLK_x, SDLK_1}, {SDL_CONTROLLER_BUTTON_Y, -1});
  set(Key::Flame, {SDLK_c, SDLK_2}, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, -1});
  set(Key::Bomb, {SDLK_v, SDLK_3}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, -1});
  return b;
}

}  // namespace engine
