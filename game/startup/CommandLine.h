#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Context.h"

/// What the game was asked to do on its command line.
struct CommandLine {
  bool headless = false;
  int level = 0;            // 0: not given
  std::string mapFile;      // --map
  std::string inputFile;    // --input
  std::string prefsDir;     // --prefs-dir
  std::vector<std::pair<std::string, std::string>> prefs;  // --pref KEY=VALUE, in order
  std::uint64_t seed = 1;
  bool seedGiven = false, sizeGiven = false;
  double maxSeconds = 600;  // headless runs end here at the latest
  double quitAfter = 0;     // windowed runs: 0 = run until closed
  std::string screenshot;   // --screenshot FILE.png
  bool drawFrames = false;  // --draw: headless runs draw every frame offscreen, as a window would
  // --size WxH: the headless drawable (the game's reference size unless given)
  int width = static_cast<int>(engine::kDefaultReferenceSize.x);
  int height = static_cast<int>(engine::kDefaultReferenceSize.y);
  std::string recordFile;   // --record FILE: the attempt's input, as a runner script
  std::string settingsFile;                 // --settings FILE (deployment settings)
  std::vector<std::string> settingOverrides;  // --set KEY=VALUE
  bool vocabulary = false;  // --vocabulary: print the map vocabulary as JSON and exit
  std::vector<std::string> lintMaps;  // --lint MAP... (repeatable): check level maps and exit
  std::string mapPicture;   // --map-picture FILE.png: the whole level drawn to one picture (headless)
  int tilePixels = 0;       // --tile-pixels N: its pixels per tile (0: the default)
  std::string scene;        // --scene NAME: the first scene (empty: chosen by the mode)
  bool help = false;
  bool version = false;     // --version
  bool fullscreen = false;  // --fullscreen (a window starts full screen)
  bool windowed = false;    // --windowed (a window starts as a window; the default)
  bool mute = false;        // --mute: no sound this run (the stored sound switch stays)

  /// Parses argv; false with a message naming the flag and the fault.
  static bool Parse(int argc, const char* const* argv, CommandLine& out, std::string& error);
  static const char* Usage();
  /// Every flag with what it does (for --help).
  static const char* Help();
  /// "Platformer VERSION".
  static std::string VersionLine();
  /// "WxH", both whole numbers of pixels from 1 to 16384 (--size, an input file's "size").
  static bool ParseSize(std::string_view s, int& width, int& height);
  /// The scenes a run may start at.
  static bool IsSceneName(std::string_view name);
};
