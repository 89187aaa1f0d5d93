#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/Picture.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kMaps = std::string(GAME_SOURCE_DIR) + "/tests/game/maps";

using testutil::Picture;

/// The share of pixels of `p` in the tile at (tx, ty) (tiles of `ppt` pixels) that are not sky.
double Drawn(const Picture& p, int tx, int ty, int ppt) {
  int n = 0;
  for (int y = ty * ppt; y < (ty + 1) * ppt; ++y)
    for (int x = tx * ppt; x < (tx + 1) * ppt; ++x) {
      SDL_Color c = p.At(x, y);
      if (std::abs(c.r - 135) + std::abs(c.g - 204) + std::abs(c.b - 245) > 30) ++n;
    }
  return n / double(ppt * ppt);
}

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
    EXPECT_GT(Drawn(p, 25, 13, ppt), 0.9) << "the castle of the finish, at " << ppt;
    EXPECT_GT(Drawn(p, 5, 13, ppt), 0.2) << "the first coin, at " << ppt;
    EXPECT_LT(Drawn(p, 5, 11, ppt), 0.05) << "sky above it, at " << ppt;
    EXPECT_LT(Drawn(p, 0, 0, ppt) + Drawn(p, 1, 0, ppt) + Drawn(p, 28, 0, ppt), 0.05)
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
  EXPECT_GT(Drawn(p, 16, 13, 16), 0.05) << "its foot, in its own tile";
  EXPECT_GT(Drawn(p, 16, 12, 16), 0.02) << "its pole";
  EXPECT_LT(Drawn(p, 16, 11, 16), 0.01) << "sky over its top: it does not float a tile up";
}

TEST(MapPicture, RefusesAMapThatCannotBePlayed) {
  testutil::TempDir dir;
  testutil::RunResult r = testutil::RunGameKeepingStderr("--map " + kMaps + "/nothing_here.tmx --map-picture " +
                                                         dir / "x.png");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

}  // namespace
