#pragma once
#include <cstdint>

namespace engine {

/// The keys the game reads. The window maps physical keys and pad buttons onto them
/// (KeyBindings); scripts and tests name them directly. NavLeft, NavRight and NavDown
/// (with Up) move the interface's focus only: the arrows and a pad's d-pad and stick
/// give them whatever the game's keys are bound to. Store opens the coin store (Tab and
/// a pad's Back out of the box; Tab itself stays the interface's next-button key).
/// Laser, Flame and Bomb fire the special weapons (X, C and V, or 1, 2 and 3; a pad's Y
/// and shoulder buttons), as their buttons on screen do.
enum class Key : std::uint8_t {
  Left, Right, Up, Down, Space, Z, X, Escape, P, Return,
  A, D, W, S, F11, Backspace, Tab, Alt,
  NavLeft, NavRight, NavDown, Store,
  Laser, Flame, Bomb,
  Count
};

}  // namespace engine
