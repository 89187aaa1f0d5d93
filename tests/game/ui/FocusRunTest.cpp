// Menus and panels without a mouse, through the game binary: the keys move a focus
// between the buttons on top, press the focused one and go back; the summary's `focus`
// names the focused button.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/MenuRuns.h"

namespace {

using testutil::RunGameKeepingStderr;
using testutil::RunResult;

const std::string& kFlat = testutil::kFlatTouchMap;
const std::string& kMenu = testutil::kMenuScene;

nlohmann::json Play(const std::string& flags, const std::string& script) {
  testutil::TempDir dir("focus-run");
  dir.Write("run.txt", script);
  RunResult r = RunGameKeepingStderr(flags + " --input " + (dir / "run.txt"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return nlohmann::json::parse(r.out);
}

/// Taps each key of `keys` (space-separated) with a frame or two between.
std::string Keys(const std::string& keys) {
  std::string s, k;
  for (std::size_t i = 0; i <= keys.size(); ++i)
    if (i == keys.size() || keys[i] == ' ') {
      if (!k.empty()) s += "tap " + k + " 0.05\nwait 0.05\n";
      k.clear();
    } else {
      k += keys[i];
    }
  return s;
}

TEST(FocusRun, TheMenuIsWorkedWithKeysIntoTheOptionsAndBack) {
  struct Step {
    const char* keys;
    const char* focus;
    bool optionsOpen;
  };
  // The level selection fills the middle of the menu; the icons are along the top.
  const Step steps[] = {
      {"", "", false},                              // no focus until a key asks
      {"Down", "Level_1", false},                   // the first key shows it, on the current level
      {"Down Right", "Level_2", false},
      {"Down Up", "PrivacyButton", false},
      {"Down Up Right", "OptionsButton", false},    // along the row first
      {"Down Up Right Return", "MusicDown", true},  // the panel takes the focus
      {"Down Up Right Return Down Down Right", "VsyncButton", true},
      {"Down Up Right Return Escape", "OptionsButton", false},  // and gives it back
      {"Down Up Right Return Backspace", "OptionsButton", false},
      // The keys panel opened from the options: back through both, each giving the focus back.
      {"Down Up Right Return Down Down Down Down Down Down Right", "BindingsButton", true},
      {"Down Up Right Return Down Down Down Down Down Down Right Return Escape", "BindingsButton", true},
      {"Down Up Right Return Down Down Down Down Down Down Right Return Escape Escape", "OptionsButton", false},
      {"Down Tab Tab", "Level_3", false},
      {"Down Escape", "PlayButton", false},  // back from the level selection to Play, Levels, Quit
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.keys);
    auto j = Play(kMenu, "wait 0.5\n" + Keys(s.keys) + "wait 0.1\n");
    EXPECT_EQ(j["focus"], s.focus);
    EXPECT_EQ(j["options"]["open"], s.optionsOpen);
  }
  auto pressed = Play(kMenu, "wait 0.5\n" + Keys("Down Up Right Return Return Return Space") + "wait 0.1\n");
  EXPECT_EQ(pressed["prefs"]["MUSIC_VOLUME"], 70) << "Return and Space press the focused button";
}

TEST(FocusRun, ALevelStartsFromTheKeysAndAPointerTakesTheFocusAway) {
  auto j = Play(kMenu + " --pref MAX_UNLOCKED_LVL=2 --pref UNLOCKED_LEVELS2=1",
                "wait 0.5\n" + Keys("Down Return") + "until scene GameScene 3\n");
  EXPECT_EQ(j["scene"], "GameScene");
  EXPECT_EQ(j["level"], 2) << "the focus starts on the level Play would start";
  auto mouse = Play(kMenu, "wait 0.5\n" + Keys("Down") + "pointer down 0 0.02 0.5\npointer up 0 0.02 0.5\nwait 0.1\n");
  EXPECT_EQ(mouse["focus"], "");
}

TEST(FocusRun, TheCookiesNoticeTakesTheFocusAndEscapeClosesIt) {
  auto shown = Play("--scene MenuScene", "wait 0.5\n" + Keys("Down") + "wait 0.1\n");
  EXPECT_EQ(shown["focus"], "CookiesOkButton") << "the buttons under the notice are out of reach";
  auto closed = Play("--scene MenuScene", "wait 0.5\n" + Keys("Escape Down") + "wait 0.1\n");
  EXPECT_EQ(closed["focus"], "Level_1");
}

TEST(FocusRun, ThePausePanelIsWorkedWithKeysAndPlayKeepsTheArrows) {
  const std::string pause = "wait 3\n" + Keys("Escape");
  struct Step {
    const char* keys;
    const char* focus;
    const char* panel;
    bool optionsOpen;
  };
  const Step steps[] = {
      {"", "ResumeButton", "pause", false},  // paused with a key: the focus shows at once
      {"Down", "ResumeButton", "pause", false},
      {"Down Right Right Right", "PauseOptionsButton", "pause", false},
      {"Down Right Right Right Return", "MusicDown", "pause", true},
      {"Down Right Right Right Return Backspace", "PauseOptionsButton", "pause", false},
      {"Down Right Right Right Return Down Down Down Down Down Down Right Return Escape Escape", "PauseOptionsButton",
       "pause", false},
      {"Down Right Right Right Return Escape Left Left Left Return", "", "none", false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.keys);
    auto j = Play(kFlat, pause + Keys(s.keys) + "wait 0.1\n");
    EXPECT_EQ(j["focus"], s.focus);
    EXPECT_EQ(j["panel"], s.panel);
    EXPECT_EQ(j["options"]["open"], s.optionsOpen);
  }
  auto space = Play(kFlat, pause + Keys("Space") + "wait 0.02\n");
  EXPECT_EQ(space["panel"], "none") << "Space pressed the focused resume button";
  EXPECT_LE(space["player"]["vy"].get<float>(), 0) << "and did not jump as play came back";
  auto clicked = Play(kFlat, "wait 3\nclick PauseButton\nwait 0.1\n");
  EXPECT_EQ(clicked["focus"], "") << "paused with the mouse: no frame until a key";
  // During play the arrows walk and nothing takes the focus; Backspace does not pause.
  auto play = Play(kFlat, "wait 1\npress Right\nwait 0.5\ntap Backspace 0.05\nwait 0.1\n");
  EXPECT_EQ(play["focus"], "");
  EXPECT_EQ(play["panel"], "none");
  EXPECT_GT(play["player"]["vx"].get<float>(), 0);
}

TEST(FocusRun, TheStoreKeyOpensTheStoreWhereItsHudButtonWouldAndEscapeGoesBackToPlay) {
  // Tab and a pad's Back press the HUD's store button: time stops, the store's first
  // item takes the focus, and Escape (or the key again) gives play back.
  const std::string tab = "key down Tab\nwait 0.05\nkey up Tab\nwait 0.1\n";
  const std::string back = "pad down back\nwait 0.05\npad up back\nwait 0.1\n";
  const std::string esc = "key down Escape\nwait 0.05\nkey up Escape\nwait 0.1\n";
  struct Case {
    const char* what;
    std::string script;
    const char* panel;
    const char* focus;
    double timeScale;
  };
  const Case cases[] = {
      {"Tab opens it", "wait 3\n" + tab, "store", "Strawberry", 0},
      {"so does the pad's Back", "wait 3\n" + back, "store", "Strawberry", 0},
      {"so does a script's Store", "wait 3\ntap Store 0.05\nwait 0.1\n", "store", "Strawberry", 0},
      {"worked with keys once open", "wait 3\n" + tab + Keys("Right"), "store", "Lollipop", 0},
      {"Escape closes it", "wait 3\n" + tab + esc, "none", "", 1},
      {"the key again closes it", "wait 3\n" + back + back, "none", "", 1},
      {"not before play starts", "wait 0.3\n" + tab + back, "getready", "", 1},
      {"not under the pause panel", "wait 3\n" + esc + back, "pause", "ResumeButton", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto j = Play(kFlat, c.script);
    EXPECT_EQ(j["panel"], c.panel);
    EXPECT_EQ(j["focus"], c.focus);
    EXPECT_EQ(j["timeScale"], c.timeScale);
  }
  auto resumed = Play(kFlat, "wait 3\n" + tab + esc + "press Right\nwait 0.5\n");
  EXPECT_GT(resumed["player"]["vx"].get<float>(), 0) << "play goes on after the store";

  // After a death the HUD is gone, and with it the store.
  auto over = Play("--map " + std::string(GAME_SOURCE_DIR) + "/tests/game/maps/hazards.tmx", "until panel 20\nwait 0.5\n" + back + tab);
  EXPECT_EQ(over["panel"], "gameover");
  EXPECT_EQ(over["timeScale"], 1.0) << "the store did not stop time under the panel";
}

}  // namespace
