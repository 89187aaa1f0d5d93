/*
 * Turns the text of an input script into a header and a list of commands, and applies part of that
 * header to a run. Load reads the file and passes it to Parse, which goes line by line and stops
 * at the first fault with file name and line number. Header lines must come before the first
 * command. Arguments are checked while parsing, so whoever plays the commands can use their
 * numbers without testing the ranges again. ApplyHeader is a separate step for the caller.
 */
#include "game/startup/InputScript.h"

#include "engine/input/KeyNames.h"

#include "engine/core/BoundedFile.h"
#include "engine/core/Context.h"
#include "engine/core/ParseInteger.h"
#include "engine/core/Random.h"
#include "engine/services/SettingsStore.h"
#include "game/startup/CommandLine.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <string_view>
#include <cmath>
#include <sstream>

namespace {

// Splits at any run of blanks or tabs, so no word is ever empty; the `random` branch relies on
// that when it looks at a word's first character.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream in(line);
  std::string s;
  while (in >> s) w.push_back(s);
  return w;
}

bool Seconds(const std::string& s, double& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole word must be used up, so "1.5s" fails, and isfinite turns away "inf" and "nan",
  // which from_chars accepts. The upper bound keeps the later count of frames small: 1.0e6 seconds
  // at 60 a second are 60 million.
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v) && v >= 0 && v <= 1.0e6;
}

bool Fraction(const std::string& s, float& v) {
  double d = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  // Written as a negated range so that NaN, which fails every comparison, is refused too. `v` is
  // set only on success.
  if (ec != std::errc() || p != s.data() + s.size() || !(d >= 0 && d <= 1)) return false;
  v = static_cast<float>(d);
  return true;
}

/// A place on a control, in its units: finite and within any screen's reach.
bool Offset(const std::string& s, float& v) {
  double d = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  // The negated test refuses NaN and infinity along with numbers beyond 100000 either way.
  if (ec != std::errc() || p != s.data() + s.size() || !(std::fabs(d) <= 100000)) return false;
  v = static_cast<float>(d);
  return true;
}

/// The keys a script may name, for an error: "Left Right ... Bomb".
std::string KeyList() {
  std::string list;
  for (const char* k : InputScript::kKeys) list += (list.empty() ? "" : " ") + std::string(k);
  return list;
}

}  // namespace

// A name must be in kKeys before ParseKey sees it, so a key ParseKey knows but the list lacks is
// still refused.
bool InputScript::ScriptKey(const std::string& s, engine::Key& k) {
  for (const char* allowed : kKeys)
    if (s == allowed) return engine::Input::ParseKey(s, k);
  return false;
}

// Adds to `out` without clearing it, so the caller should pass a fresh script. After a failure
// `out` still holds what was read before the bad line.
bool InputScript::Parse(const std::string& text, const std::string& fileName, InputScript& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  bool headerOpen = true;
  while (std::getline(in, line)) {
    // Blank and comment lines are counted as well, so the numbers in messages match the file.
    ++n;
    // getline leaves the carriage return of a Windows line ending, which would otherwise end up in
    // a text setting's value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto fail = [&](const std::string& why) {
      error = fileName + ":" + std::to_string(n) + ": " + why;
      return false;
    };
    // A text setting keeps the whole rest of its line: it may hold a '#'.
    if (line.rfind("pref-text ", 0) == 0 || line.rfind("pref ", 0) == 0) {
      if (!headerOpen) return fail("\"" + line.substr(0, line.find(' ')) + "\" belongs in the header, before the first other command");
      // The fifth character tells the two apart: '-' in "pref-text ", a blank in "pref ". The key
      // then starts at 10 or 5.
      const bool text = line[4] == '-';
      std::string kv = line.substr(text ? 10 : 5);
      // `pref level=3  # note` is cut to "level=3", first at the '#' and then by the trailing
      // blanks, while `pref-text title=a # b` keeps "a # b".
      if (!text)
        if (auto hash = kv.find('#'); hash != std::string::npos) kv.resize(hash);
      if (!text)
        while (!kv.empty() && (kv.back() == ' ' || kv.back() == '\t')) kv.pop_back();
      std::size_t eq = kv.find('=');
      // The key must not be empty or hold a blank, so a second blank after the word `pref` is
      // refused. Without any blank the search gives npos, which is not less than `eq`. Later '='
      // signs belong to the value.
      if (eq == std::string::npos || eq == 0 || kv.find_first_of(" \t") < eq)
        return fail(std::string("expected \"") + (text ? "pref-text" : "pref") + " KEY=VALUE\"");
      Header::Pref p{kv.substr(0, eq), kv.substr(eq + 1), text};
      if (!text) {
        int v = 0;
        // Checked now so that the message can name the line; the value stays text and is converted
        // again in ApplyHeader.
        if (engine::ParseInteger(p.value, v) != engine::IntegerParse::Ok)
          return fail("\"" + p.value + "\" is not a whole number (use pref-text for a text)");
      }
      out.header.prefs.push_back(std::move(p));
      continue;
    }
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    const std::string& word = w[0];
    if (word == "clock") {
      if (!headerOpen) return fail("\"clock\" belongs in the header, before the first other command");
      if (w.size() != 5) return fail("expected \"clock FRAMES UNSCALED GAME PHYSICS\"");
      // The four numbers keep the order of the line, and ApplyHeader reads them back by the same
      // indices. A second `clock` line overwrites the first.
      for (int i = 0; i < 4; ++i) {
        const std::string& v = w[1 + i];
        if (engine::ParseInteger(v, out.header.clock[i]) != engine::IntegerParse::Ok || out.header.clock[i] < 0)
          return fail("\"" + v + "\" is not a count of frames or ticks");
      }
      if (out.header.clock[3] > out.header.clock[2]) return fail("the physics is ahead of the game clock");
      out.header.hasClock = true;
      continue;
    }
    if (word == "random") {
      if (!headerOpen) return fail("\"random\" belongs in the header, before the first other command");
      if (w.size() != 5) return fail("expected \"random A B C D\"");
      for (int i = 0; i < 4; ++i) {
        const std::string& v = w[1 + i];
        // A leading '+' is refused here on its own, before the number is parsed.
        if (v.front() == '+' || engine::ParseInteger(v, out.header.random[i]) != engine::IntegerParse::Ok) return fail("\"" + v + "\" is not a 32-bit unsigned number");
      }
      out.header.hasRandom = true;
      continue;
    }
    if (word == "version" || word == "level" || word == "seed" || word == "size") {
      if (!headerOpen) return fail("\"" + word + "\" belongs in the header, before the first other command");
      if (w.size() != 2) return fail("expected \"" + word + " VALUE\"");
      const std::string& v = w[1];
      long long num = 0;
      // Leaves the number in `num`, to be used only after it has returned true.
      auto whole = [&](long long lo, long long hi) {
        return engine::ParseInteger(v, num) == engine::IntegerParse::Ok && num >= lo && num <= hi;
      };
      if (word == "version") {
        out.header.version = v;
      } else if (word == "level") {
        if (!whole(1, 1000000)) return fail("\"" + v + "\" is not a level number");
        out.header.level = static_cast<int>(num);
      } else if (word == "seed") {
        // `num` is signed, so seeds stop at INT64_MAX although the field is unsigned. hasSeed
        // tells a given seed of 0 from none.
        if (!whole(0, INT64_MAX)) return fail("\"" + v + "\" is not a non-negative integer");
        out.header.hasSeed = true;
        out.header.seed = static_cast<std::uint64_t>(num);
      } else {
        if (!CommandLine::ParseSize(v, out.header.width, out.header.height))
          return fail("\"" + v + "\" is not WIDTHxHEIGHT in pixels");
      }
      continue;
    }
    // Any first word that is not a header word closes the header for the rest of the script.
    headerOpen = false;
    Command c{};
    c.line = n;
    const std::string& op = w[0];
    // Checks the count of words after the command: `tap Right 0.5` has three words and two
    // arguments. On a mismatch it has already set the error, so callers just return false.
    auto want = [&](std::size_t args, const char* form) { return w.size() == args + 1 ? true : fail(std::string("expected \"") + form + "\""); };
    if (op == "wait") {
      if (!want(1, "wait SECONDS")) return false;
      c.kind = Command::Kind::Wait;
      if (!Seconds(w[1], c.seconds)) return fail("\"" + w[1] + "\" is not a number of seconds");
    } else if (op == "key" || op == "pad") {
      const bool pad = op == "pad";
      if (w.size() < 3 || (w[1] != "down" && w[1] != "up"))
        return fail(pad ? "expected \"pad down|up BUTTON\"" : "expected \"key down|up KEYNAME\"");
      c.kind = Command::Kind::Physical;
      c.down = w[1] == "down";
      c.pad = pad;
      std::string name = w[2];
      // Key names may hold blanks, so the words from the third on are joined again with single
      // blanks.
      for (std::size_t i = 3; i < w.size(); ++i) name += " " + w[i];  // "Left Shift"
      c.name = name;
      int button = -1;
      if (pad ? !engine::PadButtonFromName(name, button) : !engine::KeyCodeFromName(name, c.code))
        return fail("unknown " + std::string(pad ? "pad button" : "key") + " \"" + name + "\"");
      if (pad) c.code = button;
    } else if (op == "press" || op == "release") {
      if (!want(1, "press|release KEY")) return false;
      c.kind = op == "press" ? Command::Kind::Press : Command::Kind::Release;
      if (!ScriptKey(w[1], c.key)) return fail("unknown key \"" + w[1] + "\" (" + KeyList() + ")");
    } else if (op == "tap") {
      if (!want(2, "tap KEY SECONDS")) return false;
      c.kind = Command::Kind::Tap;
      if (!ScriptKey(w[1], c.key)) return fail("unknown key \"" + w[1] + "\" (" + KeyList() + ")");
      if (!Seconds(w[2], c.seconds)) return fail("\"" + w[2] + "\" is not a number of seconds");
    } else if (op == "click") {
      // Exactly one word is allowed, so a button whose name holds a blank cannot be given here;
      // the same goes for `touch` and `untouch`.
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
      // Kept as fractions, since the window's size is not known until the command is played.
      if (!Fraction(w[3], c.at.x) || !Fraction(w[4], c.at.y))
        return fail("pointer position \"" + w[3] + " " + w[4] + "\" is not two fractions of the window from 0 to 1");
    } else if (op == "touch") {
      // Both offsets or neither: an X without a Y is refused.
      if (w.size() != 2 && w.size() != 4) return fail("expected \"touch NAME [X Y]\"");
      c.kind = Command::Kind::Touch;
      c.name = w[1];
      if (w.size() == 4 && (!Offset(w[2], c.at.x) || !Offset(w[3], c.at.y)))
        return fail("touch position \"" + w[2] + " " + w[3] + "\" is not two numbers from -100000 to 100000");
    } else if (op == "untouch") {
      if (!want(1, "untouch NAME")) return false;
      c.kind = Command::Kind::Untouch;
      c.name = w[1];
    } else if (op == "step") {
      if (w.size() != 2 && w.size() != 3) return fail("expected \"step TICKS [COUNT]\"");
      c.kind = Command::Kind::Step;
      c.count = 1;
      if (engine::ParseInteger(w[1], c.ticks) != engine::IntegerParse::Ok || c.ticks < 0 || c.ticks > 3000)
        return fail("\"" + w[1] + "\" is not a number of ticks from 0 to 3000");
      if (w.size() == 3) {
        // The largest count, 60 million frames, equals the longest `wait` at 60 frames a second.
        if (engine::ParseInteger(w[2], c.count) != engine::IntegerParse::Ok || c.count < 1 || c.count > 60000000)
          return fail("\"" + w[2] + "\" is not a number of frames");
      }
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

// Applies the stored settings, the random state and the clock only; level, seed, size and version
// are left to the caller. Settings go in file order, so the last of two lines with the same key
// wins.
void InputScript::ApplyHeader(engine::SettingsStore& settings, engine::Context& context) const {
  for (const Header::Pref& p : header.prefs) {
    // The kind of line decides the stored type: `pref-text a=5` stores the text "5", `pref a=5`
    // the number 5.
    if (p.text) settings.SetString(p.key, p.value);
    else if (int v = 0; engine::ParseInteger(p.value, v) == engine::IntegerParse::Ok) settings.SetInt(p.key, v);
  }
  if (header.hasRandom) context.random.SetState(header.random);
  if (header.hasClock) {
    engine::Time& t = context.time;
    t.frameCount = header.clock[0];
    t.unscaledTicks = header.clock[1];
    t.gameTicks = header.clock[2];
    t.physicsTicks = header.clock[3];
    // The `clock` line carries no remainder, so it is reset; one left from earlier frames would
    // shift the ticks that follow.
    t.scaledRemainder = 0;
  }
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
  // 1,048,576 bytes. A file that cannot be read within this bound is refused before any line is
  // parsed, so `out` stays untouched.
  constexpr std::size_t kMaxBytes = 1u << 20;  // hours of commands
  std::string text;
  std::string why;
  if (!engine::ReadBoundedFile(path, kMaxBytes, text, why)) {
    error = path + ": cannot read the input file: " + why;
    return false;
  }
  return Parse(text, path, out, error);
}
