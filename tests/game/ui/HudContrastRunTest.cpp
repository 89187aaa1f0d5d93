// The HUD's dark words stay readable over any level: in a picture of the game drawn by
// the binary, the ground right beside each caption, number and clock is light, over the
// sky as over a dark cave.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/Picture.h"
#include "tests/support/TempDir.h"

namespace {

using testutil::Picture;

TEST(HudContrastRun, TheHudsWordsHaveALightGroundOverTheSkyAndInACave) {
  const std::string maps = std::string(GAME_SOURCE_DIR) + "/tests/game/maps";
  struct Case {
    const char* what;
    std::string map;
    std::string script;
    bool flag;  // the level has a flag, so the progress bar shows a percentage
  };
  const Case cases[] = {
      {"the sky", "flat_touch.tmx", "wait 3\n", false},
      // Down the entrance pipe the player starts on, into the dark underground area.
      {"a cave", "bonus_under.tmx", "wait 2.5\npress Down\nwait 3\nrelease Down\nwait 1\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testutil::TempDir dir;
    dir.Write("run.txt", c.script);
    const std::string png = dir / "hud.png";
    // 1280 x 741: the view fills the picture, one pixel a unit of the interface.
    testutil::RunResult r = testutil::RunGameKeepingStderr("--map " + maps + "/" + c.map + " --pref SPEEDRUN_TIMER=1 --input " +
                                                           (dir / "run.txt") + " --screenshot " + png);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Picture p(png);
    ASSERT_NE(p.s, nullptr) << png;
    // Each bar's row of caption and number, 77 px down: before the caption and between it
    // and the number.
    for (int x : {16, 346, 676}) {
      EXPECT_GT(p.Light(x + 58, 77), 150) << "before the caption of the bar at " << x;
      EXPECT_GT(p.Light(x + 170, 77), 150) << "between the caption and the number of the bar at " << x;
    }
    EXPECT_GT(p.Light(1020, 110), 150) << "beside the speedrun clock";
    if (c.flag) {
      EXPECT_GT(p.Light(830, 134), 150) << "beside the progress percentage";
    }
  }
}

}  // namespace
