// The HUD's dark words stay readable over any level: in a picture of the game drawn by
// the binary, the ground right beside each caption, number and clock is light, over the
// sky as over a dark cave.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

struct Picture {
  SDL_Surface* s = nullptr;
  explicit Picture(const std::string& png) {
    if (SDL_Surface* loaded = IMG_Load(png.c_str())) {
      s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() { SDL_FreeSurface(s); }
  /// 0 (black) to 255 (white).
  int Light(int x, int y) const {
    std::uint32_t v = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
    return static_cast<int>(0.299 * ((v >> 16) & 255) + 0.587 * ((v >> 8) & 255) + 0.114 * (v & 255));
  }
};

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
