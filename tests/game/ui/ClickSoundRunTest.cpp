// The menus' click through the game binary: every button of a menu or panel clicks when
// pressed (pointer, finger or key), the game's own controls do not, and nothing clicks
// by itself when a scene starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/MenuRuns.h"

namespace {

// The summary lists a sound's name once for every time it was played, so counting the name counts
// the clicks of the whole run, including those before a change of scene.
long Clicks(const nlohmann::json& j) { return std::count(j["sounds"].begin(), j["sounds"].end(), "ButtonClick"); }

TEST(ClickSoundRun, MenuAndPanelButtonsClickOnceAPressAndNothingElseDoes) {
  struct Case {
    const char* what;
    std::string flags;
    std::string script;
    long clicks;
    const char* scene;
  };
  const std::string& menu = testutil::kMenuScene;
  const std::string& level = testutil::kFlatTouchMap;
  // One click is expected for each button pressed: opening the options, one volume step and
  // closing make three. In the key-driven case Down only shows the focus, so just Return counts.
  const Case cases[] = {
      {"the menu coming up", menu, "wait 1\n", 0, "MenuScene"},
      {"the level coming up", level, "wait 3\n", 0, "GameScene"},
      {"the options opened, a step, closed", menu,
       "wait 0.5\nclick OptionsButton\nwait 0.2\nclick MusicDown\nwait 0.2\nclick OptionsCloseButton\nwait 0.2\n", 3,
       "MenuScene"},
      {"a level started with keys, heard across the change of scene", menu,
       "wait 0.5\ntap Down 0.05\nwait 0.05\ntap Return 0.05\nuntil scene GameScene 3\nwait 0.5\n", 1, "GameScene"},
      {"paused by its button and resumed", level, "wait 3\nclick PauseButton\nwait 0.2\nclick ResumeButton\nwait 0.2\n", 2,
       "GameScene"},
      {"a store card bought and the store closed", level + " --pref COINS=500",
       "wait 3\nclick StoreButton\nwait 0.2\nclick Strawberry\nwait 0.2\nclick StoreCloseButton\nwait 0.2\n", 3, "GameScene"},
      {"the jump button and a weapon are play, not menus", level + " --pref \"PLAYER_STATE=3;1\"",
       "wait 3\ntouch B_Button\nwait 0.1\nuntouch B_Button\nwait 0.5\nclick Fire_Button\nwait 0.2\n", 0, "GameScene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, because settings stored by one run, such as a changed volume,
    // would otherwise carry over into the next.
    testutil::MenuRuns runs("click-sound");
    nlohmann::json j = runs.Play(c.flags, c.script);
    EXPECT_EQ(Clicks(j), c.clicks) << j["sounds"];
    // Shows that the script got where it meant to; a run stuck in the menu could still give a
    // matching count.
    EXPECT_EQ(j["scene"], c.scene);
  }
}

}  // namespace
