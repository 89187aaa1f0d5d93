// The options panel through the game binary: what it changes is stored, comes back after
// a restart and acts (the mix under the menu's sound switch, the frame-rate cap, the
// on-screen controls); the automatic controls hide on keys and show on a touch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/MenuRuns.h"

namespace {

using testutil::RunGameKeepingStderr;
using testutil::RunResult;

// Arguments for the game binary, to which the tests append options such as " --pref KEY=value".
// They are references, so binding them copies nothing and does not read the strings during static
// initialisation.
const std::string& kFlat = testutil::kFlatTouchMap;
const std::string& kMenu = testutil::kMenuScene;

// One Runs object stands for one installation: its successive Play calls are separate processes
// over the same stored values, which is how a test acts out a restart.
struct Runs : testutil::MenuRuns {
  Runs() : MenuRuns("options-run") {}
};

// Every line ends in a newline, so the results can be joined to other script text:
// Clicks("MusicDown", 2) gives two "click MusicDown" lines, and a count of 0 gives an empty
// string.
std::string Clicks(const std::string& name, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "click " + name + "\n";
  return s;
}

TEST(OptionsRun, EveryChoiceIsStoredAndBackAfterARestart) {
  Runs runs;
  auto first = runs.Play(kMenu, "wait 0.5\nclick OptionsButton\n" + Clicks("MusicDown", 3) + Clicks("SoundDown", 5) +
                                    "click FrameCapButton\nclick TouchControlsButton\nclick TouchSizeUp\n"
                                    "click TouchOpacityDown\nclick SpeedrunButton\nclick VsyncButton\n"
                                    "click FullscreenButton\nclick OptionsCloseButton\nwait 0.2\n");
  EXPECT_FALSE(first["options"]["open"]);
  const auto& prefs = first["prefs"];
  // Both volumes start at 100 and move by 10 a click: three clicks leave 70, five leave 50.
  EXPECT_EQ(prefs["MUSIC_VOLUME"], 70);
  EXPECT_EQ(prefs["SOUND_VOLUME"], 50);
  EXPECT_EQ(prefs["FRAME_RATE_CAP"], 75) << "60 steps to the next cap";
  EXPECT_EQ(prefs["TOUCH_CONTROLS"], 1) << "automatic steps to always";
  EXPECT_EQ(prefs["TOUCH_CONTROLS_SIZE"], 110);
  EXPECT_EQ(prefs["TOUCH_CONTROLS_OPACITY"], 90);
  EXPECT_EQ(prefs["SPEEDRUN_TIMER"], 1);
  EXPECT_EQ(prefs["VSYNC"], 0);
  EXPECT_EQ(prefs["FULLSCREEN"], 1);

  // A new process on a level, straight from the stored file.
  auto second = runs.Play(kFlat, "wait 1\n");
  // The store holds whole percentages and the report holds fractions, so the stored 70 comes back
  // as 0.7. The switches differ in the same way: 0 and 1 in the store, false and true in the
  // report.
  EXPECT_FLOAT_EQ(second["volume"]["music"].get<float>(), 0.7f);
  EXPECT_FLOAT_EQ(second["volume"]["effects"].get<float>(), 0.5f);
  const auto& o = second["options"];
  EXPECT_EQ(o["frameRateCap"], 75);
  EXPECT_EQ(o["vsync"], false);
  EXPECT_EQ(o["fullscreen"], true);
  EXPECT_EQ(o["speedrunTimer"], true);
  EXPECT_EQ(second["speedrun"]["on"], true) << "the clock runs on the next level";
  EXPECT_EQ(o["controls"]["mode"], "on");
  EXPECT_EQ(o["controls"]["shown"], true);
  EXPECT_EQ(o["controls"]["size"], 110);
  EXPECT_EQ(o["controls"]["opacity"], 90);
}

TEST(OptionsRun, ValuesStopAtTheirEndsAndBadStoredValuesFallBack) {
  Runs runs;
  // Numbers out of range are pulled to the nearest end, 250 to 100 and 5 to 60, while a mode that
  // does not exist is replaced by the default. The clicks then push further the same way to show
  // that the ends hold.
  auto j = runs.Play(kMenu + " --pref MUSIC_VOLUME=250 --pref TOUCH_CONTROLS=7 --pref TOUCH_CONTROLS_SIZE=5",
                     "wait 0.3\nclick OptionsButton\n" + Clicks("MusicUp", 2) + Clicks("SoundUp", 2) +
                         Clicks("TouchSizeDown", 2) + "wait 0.1\n");
  EXPECT_EQ(j["prefs"]["MUSIC_VOLUME"], 100) << "a hand-edited 250 reads as 100 and stays there";
  EXPECT_EQ(j["prefs"]["SOUND_VOLUME"], 100);
  EXPECT_EQ(j["prefs"]["TOUCH_CONTROLS_SIZE"], 60) << "the smallest size";
  EXPECT_EQ(j["options"]["controls"]["mode"], "auto") << "an unknown mode is the default";
  EXPECT_FLOAT_EQ(j["volume"]["music"].get<float>(), 1.0f);
}

// The switch acts on the listener and the sliders on the mix, and what is heard needs both. Muting
// therefore brings the heard volumes to 0 and leaves the music slider at 0.5.
TEST(OptionsRun, TheMenuSoundSwitchSilencesEverythingAndTheMixComesBackUnderIt) {
  Runs runs;
  auto muted = runs.Play(kMenu, "wait 0.3\nclick OptionsButton\n" + Clicks("MusicDown", 5) + Clicks("SoundDown", 2) +
                                    "click OptionsCloseButton\nclick SoundButton\nwait 0.2\n");
  EXPECT_EQ(muted["volume"]["listener"], 0.0);
  EXPECT_EQ(muted["volume"]["heardMusic"], 0.0);
  EXPECT_EQ(muted["volume"]["heardEffects"], 0.0);
  EXPECT_FLOAT_EQ(muted["volume"]["music"].get<float>(), 0.5f) << "the mix is kept under the switch";

  // Muted across the restart, then switched on again: the sliders' mix sounds.
  auto stillMuted = runs.Play(kFlat, "wait 0.5\n");
  EXPECT_EQ(stillMuted["volume"]["heardEffects"], 0.0);
  auto on = runs.Play(kMenu, "wait 0.3\nclick SoundButton\nwait 0.2\n");
  EXPECT_EQ(on["volume"]["listener"], 1.0);
  // Two clicks down from 100 in the first run left 80, heard in full once the listener is back at
  // 1.
  EXPECT_FLOAT_EQ(on["volume"]["heardEffects"].get<float>(), 0.8f);
  EXPECT_GT(on["volume"]["heardMusic"].get<float>(), 0.0f);
  EXPECT_LE(on["volume"]["heardMusic"].get<float>(), 0.5f) << "the music at most at its slider";
}

TEST(OptionsRun, AutomaticControlsHideOnKeysAndShowOnATouchThatStillWorksThem) {
  Runs runs;
  auto start = runs.Play(kFlat, "wait 0.7\n");
  EXPECT_EQ(start["options"]["controls"]["mode"], "auto") << "the desktop's default";
  EXPECT_EQ(start["options"]["controls"]["shown"], false) << "nothing covers the player at the start";

  // The touch lands 40 to the right of the pad's centre and is never lifted, so the speed is read
  // while the player is still walking.
  auto touched = runs.Play(kFlat, "wait 0.7\ntouch DPad 40 0\nwait 0.5\n");
  EXPECT_EQ(touched["options"]["controls"]["shown"], true);
  EXPECT_GT(touched["player"]["vx"].get<float>(), 0) << "the first touch on the hidden pad walks";

  // The finger is lifted before the key is tapped, so the key alone decides whether the controls
  // are shown at the end.
  auto keyed = runs.Play(kFlat, "wait 0.7\ntouch DPad 40 0\nwait 0.3\nuntouch DPad\ntap Right 0.2\nwait 0.1\n");
  EXPECT_EQ(keyed["options"]["controls"]["shown"], false) << "a key hides them again";

  auto always = runs.Play(kFlat + " --pref TOUCH_CONTROLS=1", "wait 0.7\ntap Right 0.2\nwait 0.1\n");
  EXPECT_EQ(always["options"]["controls"]["shown"], true) << "\"always\" ignores the keys";

  // The warning goes to the error stream, which this case has to read, so it writes its own script
  // file and starts the game through RunGameKeepingStderr instead of Play.
  testutil::TempDir dir("options-off");
  dir.Write("run.txt", "wait 0.7\ntouch DPad 40 0\nwait 0.5\n");
  RunResult off = RunGameKeepingStderr(kFlat + " --pref TOUCH_CONTROLS=2 --input " + (dir / "run.txt"));
  auto j = nlohmann::json::parse(off.out);
  EXPECT_EQ(j["options"]["controls"]["shown"], false);
  // Under "never" the pad cannot be found at all, unlike the hidden pad of the automatic mode,
  // which still takes a touch.
  EXPECT_NE(off.err.find("no control named \"DPad\""), std::string::npos) << "\"never\": no pad to touch";
  EXPECT_EQ(j["player"]["vx"], 0.0);
}

TEST(OptionsRun, ThePausePanelOpensTheOptionsAndEscapeClosesThemBeforeResuming) {
  Runs runs;
  // Play reports the state at the end of a run, so each stage is seen by a new process that
  // repeats this opening and goes one Escape further.
  const std::string open = "wait 3\ntap Escape 0.1\nwait 0.1\nclick PauseOptionsButton\nwait 0.1\n";
  auto shown = runs.Play(kFlat, open);
  EXPECT_EQ(shown["options"]["open"], true);
  EXPECT_EQ(shown["panel"], "pause");
  auto back = runs.Play(kFlat, open + "tap Escape 0.1\nwait 0.1\n");
  EXPECT_EQ(back["options"]["open"], false);
  EXPECT_EQ(back["panel"], "pause") << "the first Escape closes the options only";
  // The game is still paused here. The script's waits and taps go on at a time scale of 0, which
  // is what lets the second Escape below resume the game.
  EXPECT_EQ(back["timeScale"], 0.0);
  auto resumed = runs.Play(kFlat, open + "tap Escape 0.1\nwait 0.1\ntap Escape 0.1\nwait 0.1\n");
  EXPECT_EQ(resumed["panel"], "none");
  EXPECT_EQ(resumed["timeScale"], 1.0);
}

}  // namespace
