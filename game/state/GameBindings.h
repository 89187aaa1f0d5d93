#pragma once
#include <string>
#include <string_view>

#include "engine/input/Key.h"
#include "engine/input/KeyBindings.h"

namespace engine {
struct Context;
class SettingsStore;
}  // namespace engine

/// The player's actions on the keyboard and a pad, kept in the settings store: each
/// action's keys under BIND_KEYS_ and its id, its pad buttons under BIND_PAD_ and its
/// id, as words separated by commas ("Left,A"; "" for none); absent: the defaults.
/// Scripts and the headless runner name the game's keys, which always mean the defaults.
namespace GameBindings {

struct Action {
  const char* id;       ///< in the stored keys and the interface's button names
  const char* caption;  ///< shown in the options
  engine::Key key;      ///< the game's key it presses
};
inline constexpr Action kActions[] = {
    {"WalkLeft", "Walk left", engine::Key::Left},   {"WalkRight", "Walk right", engine::Key::Right},
    {"Squat", "Squat, pipes", engine::Key::Down},   {"Jump", "Jump, swim", engine::Key::Space},
    {"RunFire", "Run, fire", engine::Key::Z},       {"Pause", "Pause", engine::Key::Escape},
    {"Store", "Coin store", engine::Key::Store},   {"Laser", "Laser", engine::Key::Laser},
    {"Flame", "Flame", engine::Key::Flame},         {"Bomb", "Bomb", engine::Key::Bomb},
};
inline constexpr const char* kKeysPrefix = "BIND_KEYS_";
inline constexpr const char* kPadPrefix = "BIND_PAD_";

/// The defaults with what is stored over them. A stored word that names no key or
/// button is left out, with a warning naming the setting.
engine::KeyBindings Load(const engine::SettingsStore& s);
/// Stores every action's keys and buttons.
void Store(engine::SettingsStore& s, const engine::KeyBindings& b);
/// Load into the input the window maps keys with.
void Apply(engine::Context& ctx);

/// "Left, A"; "None" when it has no key.
std::string KeysText(const engine::KeyBindings& b, engine::Key action);
std::string PadText(const engine::KeyBindings& b, engine::Key action);

/// Makes `code` the action's first key (its first becomes its second) and takes it from
/// every other action, so one key never does two things.
void BindKey(engine::KeyBindings& b, engine::Key action, std::int32_t code);
void BindPadButton(engine::KeyBindings& b, engine::Key action, int button);

}  // namespace GameBindings
