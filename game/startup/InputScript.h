#pragma once
#include <string>
#include <vector>

#include "engine/input/Input.h"

/// A headless input script: one command a line, '#' starts a comment.
///   wait S | press KEY | release KEY | tap KEY S | click NAME | until EVENT S |
///   until scene NAME S | pointer down|up|move ID X Y | background | foreground |
///   touch NAME [X Y] | untouch NAME
/// Pointer positions are fractions of the window (0,0 top-left to 1,1 bottom-right), so
/// a recording plays back in a window of any size. `touch` puts a finger of its own on
/// the interface control named NAME at (X, Y) in the control's units from its centre
/// (default the centre), or slides the finger already there; `untouch` lifts it.
struct InputScript {
  struct Command {
    enum class Kind { Wait, Press, Release, Tap, Click, Until, Pointer, Background, Foreground, Touch, Untouch } kind;
    engine::Key key = engine::Key::Count;
    double seconds = 0;
    std::string name;  // click: the button's object; until: the event; touch: the control
    std::string scene;  // until scene: the scene waited for
    engine::Input::PointerPhase phase = engine::Input::PointerPhase::Move;  // pointer
    int pointer = 0;                                                         // pointer id
    engine::Vec2 at;  // pointer: window fractions; touch: the control's units from its centre
    int line = 0;
  };
  std::vector<Command> commands;

  /// Parses a script; false with "FILE:LINE: fault" in `error`.
  static bool Parse(const std::string& text, const std::string& fileName, InputScript& out, std::string& error);
  static bool Load(const std::string& path, InputScript& out, std::string& error);
  /// The keys a script may name (the game's controls).
  static bool ScriptKey(const std::string& name, engine::Key& key);
  static constexpr const char* kKeyList = "Left Right Down Space Z Escape A D S W P";
};
