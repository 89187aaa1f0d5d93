#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The words stored and shown for physical keys ("A", "7", "Left", "Space", "Left
/// Shift", ...) and pad buttons (SDL's: "a", "b", "x", "y", "start", "back",
/// "leftshoulder", "dpleft", ...). Only keys in the table can be bound; an unknown code
/// gives "" and an unknown word false.
std::string KeyCodeName(std::int32_t code);
bool KeyCodeFromName(std::string_view name, std::int32_t& code);
std::string PadButtonName(int button);
bool PadButtonFromName(std::string_view name, int& button);

}  // namespace engine
