/*
 * Turns the program's arguments into the fields of a CommandLine and supplies the usage, help and
 * version texts. Parse walks the arguments once from left to right, and numbers, sizes and scene
 * names pass a checking helper before they are stored. The first bad argument ends the walk with a
 * message in `error`. Flags such as --help or --lint are only recorded here; acting on them is
 * left to the caller.
 */
#include "game/startup/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/ParseInteger.h"

namespace {

// Longer than any run, short enough that the frame count stays exact.
constexpr double kMaxRunSeconds = 1e6;

// Folds every outcome but Ok into false, so callers read `v` only after a true result.
bool ParseInt(std::string_view s, long long& v) { return engine::ParseInteger(s, v) == engine::IntegerParse::Ok; }

// The whole text must be one number: "1e3" gives 1000, but "5s" fails because reading stops before
// its end. from_chars ignores the locale, so the decimal mark is a point on every machine. A
// refused text may still have changed `v`: "-5" leaves -5 in it.
bool ParseSeconds(std::string_view s, double& v) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars also accepts "inf" and "nan", hence the isfinite test.
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v) && v >= 0;
}

}  // namespace

// This text and Help are written by hand, and nothing ties them to Parse, so a new or changed flag
// has to be edited in each place.
const char* CommandLine::Usage() {
  return "usage: game [--headless] [--level N | --map FILE.tmx] [--input FILE] [--prefs-dir DIR]\n"
         "            [--pref KEY=VALUE]... [--seed N] [--max-seconds S] [--screenshot FILE.png]\n"
         "            [--size WxH] [--quit-after S] [--settings FILE.json] [--set KEY=VALUE]...\n"
         "            [--scene StartScene|MenuScene|GameScene] [--record FILE] [--draw]\n"
         "            [--windowed | --fullscreen] [--mute] [--version] [--help]\n"
         "       game --lint FILE.tmx...\n"
         "       game [--level N | --map FILE.tmx] --map-picture FILE.png [--tile-pixels N]\n";
}

// The defaults and limits quoted here are plain text. Parse sets no defaults, so changing one
// elsewhere does not change what this says.
const char* CommandLine::Help() {
  return "Platformer: a side-scrolling platform game.\n"
         "\n"
         "usage: game [OPTION]...\n"
         "\n"
         "Playing:\n"
         "  --level N             open straight on level N (default: the start screen)\n"
         "  --windowed            start in a window (the default)\n"
         "  --fullscreen          start full screen (F11 or Alt+Enter switches while playing)\n"
         "  --mute                play without sound this time (the stored sound switch stays)\n"
         "  --prefs-dir DIR       keep settings, progress and bug reports in DIR, not in the\n"
         "                        desktop's config and data folders\n"
         "  --record FILE         write what you do as an input file the headless runner plays back\n"
         "  --quit-after S        close the window after S seconds (0: never, the default)\n"
         "  --version             print the version and exit\n"
         "  --help, -h            print this help and exit\n"
         "\n"
         "Headless runs (no window; a JSON summary on stdout):\n"
         "  --headless            play one level without a window\n"
         "  --map FILE.tmx        play this map (as level N with --level)\n"
         "  --input FILE          the input script (or a bug-report bundle) to play\n"
         "  --pref KEY=VALUE      store a setting before the level starts (repeatable)\n"
         "  --seed N              the random seed (default 1)\n"
         "  --max-seconds S       end the run after S seconds at the latest (default 600)\n"
         "  --screenshot FILE.png draw the last frame offscreen and save it\n"
         "  --draw                draw every frame offscreen, as a window would (changes nothing)\n"
         "  --size WxH            the window size the run draws at (default 1280x741)\n"
         "  --scene NAME          start at StartScene, MenuScene or GameScene\n"
         "\n"
         "Level makers:\n"
         "  --lint FILE.tmx...    check level maps and exit: 1 when one has errors\n"
         "  --vocabulary          print the layers, kinds and values maps are written in (JSON) and exit\n"
         "  --map-picture FILE.png  draw the whole level (every layer and object) to one picture\n"
         "  --tile-pixels N       the map picture's pixels per tile (default 16)\n"
         "\n"
         "Deployment settings (both modes):\n"
         "  --settings FILE.json  read deployment settings from a file\n"
         "  --set KEY=VALUE       set one deployment setting (repeatable)\n";
}

// The first literal is made a std::string because two literals cannot be joined with +.
std::string CommandLine::VersionLine() { return std::string("Platformer ") + GAME_VERSION; }

/// "WxH", both whole numbers of pixels from 1 to 16384.
bool CommandLine::ParseSize(std::string_view s, int& w, int& h) {
  // Splits at the first lower-case "x": "1280x741" has it at 4, giving "1280" and "741". An
  // upper-case "X" is not found and the text is refused.
  std::size_t x = s.find('x');
  long long a = 0, b = 0;
  if (x == std::string_view::npos || !ParseInt(s.substr(0, x), a) || !ParseInt(s.substr(x + 1), b)) return false;
  // A sign is refused even where the number would be in range, as in "+1280x741".
  if (s[0] == '-' || s[0] == '+' || s[x + 1] == '-' || s[x + 1] == '+') return false;
  // Checked while still long long, so the casts below cannot cut a large number down to a
  // valid-looking one.
  if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
  // Both outputs are written only after every check, so a refused size leaves the caller's width
  // and height unchanged.
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// An exact match, letter case included. The error text in Parse and the usage and help texts
// repeat these three names and must change with them.
bool CommandLine::IsSceneName(std::string_view name) {
  return name == "StartScene" || name == "MenuScene" || name == "GameScene";
}

// Starts at 1 because argv[0] is the program's name. When a single-value flag is repeated the last
// one wins, while --pref, --set and --lint add to their lists. On false, `out` keeps whatever was
// stored before the bad argument, so use it only after true.
bool CommandLine::Parse(int argc, const char* const* argv, CommandLine& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view flag = argv[i];
    // Takes the next argument whatever it looks like: "--input --mute" makes "--mute" the file
    // name. It moves the loop's own `i`, so the value is not read again as a flag.
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        error = std::string(flag) + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string_view v;
    if (flag == "--draw") {
      out.drawFrames = true;
    } else if (flag == "--headless") {
      out.headless = true;
    } else if (flag == "--help" || flag == "-h") {
      out.help = true;
    } else if (flag == "--version") {
      out.version = true;
    } else if (flag == "--fullscreen" || flag == "--windowed") {
      // Picking the two fields by reference lets one check refuse the pair in either order;
      // repeating the same flag is fine.
      bool& mine = flag == "--fullscreen" ? out.fullscreen : out.windowed;
      const bool& other = flag == "--fullscreen" ? out.windowed : out.fullscreen;
      if (other) {
        error = "--fullscreen and --windowed cannot both be given";
        return false;
      }
      mine = true;
    } else if (flag == "--mute") {
      out.mute = true;
    } else if (flag == "--level") {
      if (!value(v)) return false;
      long long n = 0;
      // Levels count from 1, and the upper limit keeps the cast to int exact.
      if (!ParseInt(v, n) || n < 1 || n > 1000000) {
        error = "--level: \"" + std::string(v) + "\" is not a level number";
        return false;
      }
      out.level = static_cast<int>(n);
    } else if (flag == "--map") {
      if (!value(v)) return false;
      out.mapFile = v;
    } else if (flag == "--input") {
      if (!value(v)) return false;
      out.inputFile = v;
    } else if (flag == "--prefs-dir") {
      if (!value(v)) return false;
      out.prefsDir = v;
    } else if (flag == "--pref" || flag == "--set") {
      if (!value(v)) return false;
      // Only the first "=" splits, so "a=b=c" is key "a" with value "b=c". "a=" stores an empty
      // value, while "=b" has no key and is refused.
      std::size_t eq = v.find('=');
      if (eq == std::string_view::npos || eq == 0) {
        error = std::string(flag) + ": \"" + std::string(v) + "\" is not KEY=VALUE";
        return false;
      }
      // --pref is stored as a split pair, but --set keeps the whole KEY=VALUE text, now known to
      // hold a key and an "=".
      if (flag == "--pref")
        out.prefs.emplace_back(std::string(v.substr(0, eq)), std::string(v.substr(eq + 1)));
      else
        out.settingOverrides.emplace_back(v);
    } else if (flag == "--seed") {
      if (!value(v)) return false;
      long long n = 0;
      // Negatives must be stopped before the cast to unsigned, which would turn -1 into
      // 18446744073709551615.
      if (!ParseInt(v, n) || n < 0) {
        error = "--seed: \"" + std::string(v) + "\" is not a non-negative integer";
        return false;
      }
      out.seed = static_cast<std::uint64_t>(n);
      // Lets the caller tell an explicit seed from the default even when both have the same value.
      out.seedGiven = true;
    } else if (flag == "--max-seconds" || flag == "--quit-after") {
      if (!value(v)) return false;
      double s = 0;
      // Both ends are allowed: 0 and 1000000 pass, 1000001 does not.
      if (!ParseSeconds(v, s) || s > kMaxRunSeconds) {
        error = std::string(flag) + ": \"" + std::string(v) + "\" is not a number of seconds from 0 to 1000000";
        return false;
      }
      (flag == "--max-seconds" ? out.maxSeconds : out.quitAfter) = s;
    } else if (flag == "--screenshot") {
      if (!value(v)) return false;
      out.screenshot = v;
    } else if (flag == "--size") {
      if (!value(v)) return false;
      if (!ParseSize(v, out.width, out.height)) {
        error = "--size: \"" + std::string(v) + "\" is not WIDTHxHEIGHT in pixels (1 to 16384 each, as 1280x741)";
        return false;
      }
      out.sizeGiven = true;
    } else if (flag == "--scene") {
      if (!value(v)) return false;
      if (!IsSceneName(v)) {
        error = "--scene: \"" + std::string(v) + "\" is not a scene (StartScene MenuScene GameScene)";
        return false;
      }
      out.scene = v;
    } else if (flag == "--record") {
      if (!value(v)) return false;
      // value() only checks that an argument is there, so an empty one, as in --record "", gets
      // this far.
      if (v.empty()) {
        error = "--record needs a file name";
        return false;
      }
      out.recordFile = v;
    } else if (flag == "--map-picture") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "--map-picture needs a file name";
        return false;
      }
      out.mapPicture = v;
      // A map picture implies a headless run, so --headless need not be given with it.
      out.headless = true;
    } else if (flag == "--tile-pixels") {
      if (!value(v)) return false;
      long long n = 0;
      if (!ParseInt(v, n) || n < 1 || n > 64) {
        error = "--tile-pixels: \"" + std::string(v) + "\" is not a number of pixels from 1 to 64";
        return false;
      }
      out.tilePixels = static_cast<int>(n);
    } else if (flag == "--vocabulary") {
      out.vocabulary = true;
    } else if (flag == "--lint") {
      // The maps that follow, up to the next flag: `--lint assets/maps/*.tmx` checks them all.
      if (!value(v)) return false;
      // The first map comes through value(), so a bare --lint is an error. In "--lint a.tmx b.tmx
      // --mute" the loop below then takes b.tmx and leaves --mute for the next turn.
      out.lintMaps.emplace_back(v);
      while (i + 1 < argc && argv[i + 1][0] != '-') out.lintMaps.emplace_back(argv[++i]);
    } else if (flag == "--settings") {
      if (!value(v)) return false;
      out.settingsFile = v;
    } else {
      // Bare words end up here too, since apart from the maps after --lint there are no arguments
      // without a flag.
      error = "unknown option \"" + std::string(flag) + "\"";
      return false;
    }
  }
  return true;
}
