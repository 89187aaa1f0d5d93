#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kMaps = std::string(GAME_SOURCE_DIR) + "/tests/game/maps";

struct Picture {
  SDL_Surface* s = nullptr;
  explicit Picture(const std::string& png) {
    if (SDL_Surface* loaded = IMG_Load(png.c_str())) {
      s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() { SDL_FreeSurface(s); }
  SDL_Color At(int x, int y) const {
    std::uint32_t v = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), 255};
  }
  /// The share of pixels in the tile at (tx, ty) (tiles of `ppt` pixels) that are not sky.
  double Drawn(int tx, int ty, int ppt) const {
    int n = 0;
    for (int y = ty * ppt; y < (ty + 1) * ppt; ++y)
      for (int x = tx * ppt; x < (tx + 1) * ppt; ++x) {
        SDL_Color c = At(x, y);
        if (std::abs(c.r - 135) + std::abs(c.g - 204) + std::abs(c.b - 245) > 30) ++n;
      }
    return n / double(ppt * ppt);
  }
};

// The whole map at 16 pixels a tile, objects where the map puts them, no interface on top.
TEST(MapPicture, DrawsTheWholeMapWithItsObjectsAndNoInterface) {
  testutil::TempDir dir;
  for (int ppt : {16, 8}) {
    const std::string png = dir / ("short_finish" + std::to_string(ppt) + ".png");
    std::string args = "--map " + kMaps + "/short_finish.tmx --map-picture " + png;
    if (ppt != 16) args += " --tile-pixels " + std::to_string(ppt);
    testutil::RunResult r = testutil::RunGameKeepingStderr(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Picture p(png);
    ASSERT_NE(p.s, nullptr) << png;
    EXPECT_EQ(p.s->w, 30 * ppt);  // the map is 30 x 16 tiles
    EXPECT_EQ(p.s->h, 16 * ppt);
    EXPECT_GT(p.Drawn(25, 13, ppt), 0.9) << "the castle of the finish, at " << ppt;
    EXPECT_GT(p.Drawn(5, 13, ppt), 0.2) << "the first coin, at " << ppt;
    EXPECT_LT(p.Drawn(5, 11, ppt), 0.05) << "sky above it, at " << ppt;
    EXPECT_LT(p.Drawn(0, 0, ppt) + p.Drawn(1, 0, ppt) + p.Drawn(28, 0, ppt), 0.05)
        << "top corners are sky: no score bar or buttons, at " << ppt;
  }
}

// Objects placed in the row over the ground stand on it: the checkpoint's flag, two tiles
// high, fills the tile the map puts it in and the one above, and nothing over them.
TEST(MapPicture, ACheckpointStandsOnTheFloorOfItsTile) {
  testutil::TempDir dir;
  const std::string png = dir / "checkpoint.png";
  testutil::RunResult r = testutil::RunGameKeepingStderr("--map " + kMaps + "/checkpoint_jump.tmx --map-picture " + png);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  Picture p(png);
  ASSERT_NE(p.s, nullptr) << png;
  // The checkpoint is the object at tile (16, 13), over the floor whose top row is 14.
  EXPECT_GT(p.Drawn(16, 13, 16), 0.05) << "its foot, in its own tile";
  EXPECT_GT(p.Drawn(16, 12, 16), 0.02) << "its pole";
  EXPECT_LT(p.Drawn(16, 11, 16), 0.01) << "sky over its top: it does not float a tile up";
}

TEST(MapPicture, RefusesAMapThatCannotBePlayed) {
  testutil::TempDir dir;
  testutil::RunResult r = testutil::RunGameKeepingStderr("--map " + kMaps + "/nothing_here.tmx --map-picture " +
                                                         dir / "x.png");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

}  // namespace
