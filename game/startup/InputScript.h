#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
class SettingsStore;
struct Context;
}  // namespace engine

/// A headless input script: one command a line, '#' starts a comment.
///   wait S | press KEY | release KEY | tap KEY S | click NAME | until EVENT S |
///   until scene NAME S | pointer down|up|move ID X Y | background | foreground |
///   touch NAME [X Y] | untouch NAME | step TICKS [COUNT] |
///   key down|up KEYNAME | pad down|up BUTTON
/// Pointer positions are fractions of the window (0,0 top-left to 1,1 bottom-right), so
/// a recording plays back in a window of any size. `touch` puts a finger of its own on
/// the interface control named NAME at (X, Y) in the control's units from its centre
/// (default the centre), or slides the finger already there; `untouch` lifts it.
/// `step` plays COUNT frames (default 1) of TICKS ticks (1/300 s) each: a windowed run's
/// frames as long as they were. `key` and `pad` press a physical key ("J", "Left Shift")
/// or pad button ("a", "dpleft") as a window delivers it: through the stored bindings
/// (and into the options' wait for a key). The game's key names (press, tap) always mean
/// the keys out of the box.
///
/// Header lines, allowed only before the first other command, say where a run starts
/// (a bug report's bundle begins with them): `version V` (the game's version that wrote
/// it), `level N`, `seed N`, `size WxH` (the window), `random A B C D` (the state of the
/// game's random stream as the level began), `clock FRAMES UNSCALED GAME PHYSICS` (the
/// clock's frame count and ticks then), `pref KEY=VALUE` (a number) and
/// `pref-text KEY=VALUE` (a text; the rest of the line, '#' included).
struct InputScript {
  struct Command {
    enum class Kind { Wait, Press, Release, Tap, Click, Until, Pointer, Background, Foreground, Touch, Untouch, Step, Physical } kind;
    engine::Key key = engine::Key::Count;
    double seconds = 0;
    std::string name;  // click: the button's object; until: the event; touch: the control
    std::string scene;  // until scene: the scene waited for
    engine::Input::PointerPhase phase = engine::Input::PointerPhase::Move;  // pointer
    int pointer = 0;                                                         // pointer id
    engine::Vec2 at;  // pointer: window fractions; touch: the control's units from its centre
    int ticks = 0, count = 0;  // step
    bool down = false, pad = false;  // key, pad: pressed or released, a pad button
    std::int32_t code = 0;           // key: the key code; pad: the button
    int line = 0;
  };
  std::vector<Command> commands;

  /// What the header lines say; empty or zero where they say nothing.
  struct Header {
    std::string version;
    int level = 0;
    bool hasSeed = false;
    std::uint64_t seed = 0;
    int width = 0, height = 0;
    bool hasClock = false;
    std::int64_t clock[4] = {};  // frames, unscaled ticks, game ticks, physics ticks
    bool hasRandom = false;
    std::array<std::uint32_t, 4> random{};
    struct Pref {
      std::string key, value;
      bool text = false;
    };
    std::vector<Pref> prefs;
  } header;

  /// Stores the header's settings and sets the random stream it names (before the level
  /// is built).
  void ApplyHeader(engine::SettingsStore& settings, engine::Context& context) const;

  /// Parses a script; false with "FILE:LINE: fault" in `error`.
  static bool Parse(const std::string& text, const std::string& fileName, InputScript& out, std::string& error);
  static bool Load(const std::string& path, InputScript& out, std::string& error);
  /// The keys a script may name (the game's controls).
  static bool ScriptKey(const std::string& name, engine::Key& key);
  static constexpr const char* kKeys[] = {"Left", "Right", "Down", "Up", "Space", "Z", "Escape", "A",
                                          "D",    "S",     "W",    "P",  "Return", "Tab", "Backspace", "Store",
                                          "Laser", "Flame", "Bomb"};
};
