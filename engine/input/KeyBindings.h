#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/input/Key.h"

namespace engine {

/// Which physical keys and pad buttons press each of the game's keys (Key), up to two of
/// each. The window's event mapper follows the table; scripts and tests, which queue the
/// game's keys themselves, never go through it. Keys are SDL key codes (0: none), pad
/// buttons SDL game controller buttons (-1: none); KeyNames turns both into words.
/// Keys the table leaves out (the interface's: arrows for the menus, Return, Tab, ...)
/// are mapped by the event mapper itself, whatever the table says.
struct KeyBindings {
  static constexpr std::size_t kSlots = 2;
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  using KeySlots = std::array<std::int32_t, kSlots>;
  using ButtonSlots = std::array<std::int8_t, kSlots>;

  std::array<KeySlots, kKeys> keyboard{};
  std::array<ButtonSlots, kKeys> pad;

  KeyBindings() {
    for (ButtonSlots& b : pad) b.fill(-1);
  }
  /// The game's keys as they are out of the box: the arrows and W A S D walk, squat and
  /// jump (Space), Z runs and fires, Escape and P pause, Tab opens the store; on a pad
  /// the d-pad, A (jump), B and X (run and fire), Start (pause) and Back (store).
  static KeyBindings Defaults();

  bool operator==(const KeyBindings&) const = default;
};

}  // namespace engine
