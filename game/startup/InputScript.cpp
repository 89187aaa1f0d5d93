#include "game/startup/InputScript.h"

#include "engine/core/BoundedFile.h"
#include "engine/core/ParseInteger.h"
#include "game/startup/CommandLine.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream in(line);
  std::string s;
  while (in >> s) w.push_back(s);
  return w;
}

bool Seconds(const std::string& s, double& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v) && v >= 0 && v <= 1.0e6;
}

bool Fraction(const std::string& s, float& v) {
  double d = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (ec != std::errc() || p != s.data() + s.size() || !(d >= 0 && d <= 1)) return false;
  v = static_cast<float>(d);
  return true;
}

/// A place on a control, in its units: finite and within any screen's reach.
bool Offset(const std::string& s, float& v) {
  double d = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (ec != std::errc() || p != s.data() + s.size() || !(std::fabs(d) <= 100000)) return false;
  v = static_cast<float>(d);
  return true;
}

}  // namespace

bool InputScript::ScriptKey(const std::string& s, engine::Key& k) {
  for (const char* allowed : {"Left", "Right", "Down", "Space", "Z", "Escape", "A", "D", "S", "W", "P"})
    if (s == allowed) return engine::Input::ParseKey(s, k);
  return false;
}

bool InputScript::Parse(const std::string& text, const std::string& fileName, InputScript& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = fileName + ":" + std::to_string(n) + ": " + why;
      return false;
    };
    Command c{};
    c.line = n;
    const std::string& op = w[0];
    auto want = [&](std::size_t args, const char* form) { return w.size() == args + 1 ? true : fail(std::string("expected \"") + form + "\""); };
    if (op == "wait") {
      if (!want(1, "wait SECONDS")) return false;
      c.kind = Command::Kind::Wait;
      if (!Seconds(w[1], c.seconds)) return fail("\"" + w[1] + "\" is not a number of seconds");
    } else if (op == "press" || op == "release") {
      if (!want(1, "press|release KEY")) return false;
      c.kind = op == "press" ? Command::Kind::Press : Command::Kind::Release;
      if (!ScriptKey(w[1], c.key)) return fail("unknown key \"" + w[1] + "\" (" + kKeyList + ")");
    } else if (op == "tap") {
      if (!want(2, "tap KEY SECONDS")) return false;
      c.kind = Command::Kind::Tap;
      if (!ScriptKey(w[1], c.key)) return fail("unknown key \"" + w[1] + "\" (" + kKeyList + ")");
      if (!Seconds(w[2], c.seconds)) return fail("\"" + w[2] + "\" is not a number of seconds");
    } else if (op == "click") {
      if (!want(1, "click NAME")) return false;
      c.kind = Command::Kind::Click;
      c.name = w[1];
    } else if (op == "until" && w.size() > 1 && w[1] == "scene") {
      if (!want(3, "until scene NAME SECONDS")) return false;
      c.kind = Command::Kind::Until;
      c.name = w[1];
      c.scene = w[2];
      if (!CommandLine::IsSceneName(c.scene))
        return fail("unknown scene \"" + c.scene + "\" (StartScene MenuScene GameScene)");
      if (!Seconds(w[3], c.seconds)) return fail("\"" + w[3] + "\" is not a number of seconds");
    } else if (op == "until") {
      if (!want(2, "until EVENT SECONDS")) return false;
      c.kind = Command::Kind::Until;
      c.name = w[1];
      if (c.name != "finished" && c.name != "complete" && c.name != "dead" && c.name != "panel")
        return fail("unknown event \"" + c.name + "\" (finished complete dead panel scene)");
      if (!Seconds(w[2], c.seconds)) return fail("\"" + w[2] + "\" is not a number of seconds");
    } else if (op == "pointer") {
      if (!want(4, "pointer down|up|move ID X Y")) return false;
      c.kind = Command::Kind::Pointer;
      using Phase = engine::Input::PointerPhase;
      if (w[1] == "down") c.phase = Phase::Press;
      else if (w[1] == "up") c.phase = Phase::Release;
      else if (w[1] == "move") c.phase = Phase::Move;
      else return fail("unknown pointer action \"" + w[1] + "\" (down up move)");
      if (engine::ParseInteger(w[2], c.pointer) != engine::IntegerParse::Ok || c.pointer < 0 || c.pointer > 10)
        return fail("\"" + w[2] + "\" is not a pointer id (0 the mouse, 1 to 10 fingers)");
      if (!Fraction(w[3], c.at.x) || !Fraction(w[4], c.at.y))
        return fail("pointer position \"" + w[3] + " " + w[4] + "\" is not two fractions of the window from 0 to 1");
    } else if (op == "touch") {
      if (w.size() != 2 && w.size() != 4) return fail("expected \"touch NAME [X Y]\"");
      c.kind = Command::Kind::Touch;
      c.name = w[1];
      if (w.size() == 4 && (!Offset(w[2], c.at.x) || !Offset(w[3], c.at.y)))
        return fail("touch position \"" + w[2] + " " + w[3] + "\" is not two numbers from -100000 to 100000");
    } else if (op == "untouch") {
      if (!want(1, "untouch NAME")) return false;
      c.kind = Command::Kind::Untouch;
      c.name = w[1];
    } else if (op == "background" || op == "foreground") {
      if (!want(0, op.c_str())) return false;
      c.kind = op == "background" ? Command::Kind::Background : Command::Kind::Foreground;
    } else {
      return fail("unknown command \"" + op + "\"");
    }
    out.commands.push_back(std::move(c));
  }
  return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
  constexpr std::size_t kMaxBytes = 1u << 20;  // hours of commands
  std::string text;
  std::string why;
  if (!engine::ReadBoundedFile(path, kMaxBytes, text, why)) {
    error = path + ": cannot read the input file: " + why;
    return false;
  }
  return Parse(text, path, out, error);
}
