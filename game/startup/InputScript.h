#pragma once
#include <string>
#include <vector>

#include "engine/input/Input.h"

/// A headless input script: one command a line, '#' starts a comment.
///   wait S | press KEY | release KEY | tap KEY S | click NAME | until EVENT S |
///   until scene NAME S | background | foreground
struct InputScript {
  struct Command {
    enum class Kind { Wait, Press, Release, Tap, Click, Until, Background, Foreground } kind;
    engine::Key key = engine::Key::Count;
    double seconds = 0;
    std::string name;  // click: the button's object; until: the event
    std::string scene;  // until scene: the scene waited for
    int line = 0;
  };
  std::vector<Command> commands;

  /// Parses a script; false with "FILE:LINE: fault" in `error`.
  static bool Parse(const std::string& text, const std::string& fileName, InputScript& out, std::string& error);
  static bool Load(const std::string& path, InputScript& out, std::string& error);
};
