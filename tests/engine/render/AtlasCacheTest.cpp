/*
 * Checks when the sprite atlas rasterizes art and when it reads rasters back from the cache
 * folder. Each case works on a private copy of the sprites and calls FreshDraw(), which drops the
 * backend and draws again, so only the folder carries rasters from one such draw to the next. The
 * atlas's counters tell which way the sprites came, and pixel checks tell that the right picture
 * arrived.
 */
#include <chrono>
#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace rendertest;
namespace fs = std::filesystem;

namespace {

/// The sprites of a scene go through the raster cache: each case makes a new backend
/// (a fresh atlas, as a new run would) over the same cache folder.
struct AtlasCacheTest : RenderFixture {
  // A copy, as one case overwrites a picture and the shared fixtures must stay as they are.
  TempDir assets;
  AtlasCacheTest() {
    fs::copy(Fixtures() + "/sprites", assets.path / "sprites", fs::copy_options::recursive);
    sprites().SetAssetRoot(assets.str());
    AddCamera();
    AddSprite("sprites/red", {-2, 0, 0});
    AddSprite("sprites/blue", {0, 0, 0});
    AddSprite("sprites/quad", {2, 0, 0});
  }
  // The counters belong to the backend just made, so the reference is good until the next call,
  // which destroys that backend: check one result before asking for another.
  const SpriteAtlas::Stats& FreshDraw(int w = 760, int h = 440) {
    backend.reset();
    Draw(w, h);
    return backend->drawer().atlas().stats();
  }
  int CachedFiles() {
    int n = 0;
    for (auto& e : fs::directory_iterator(cache.path)) n += e.path().extension() == ".spr";
    return n;
  }
};

TEST_F(AtlasCacheTest, AWarmStartRasterizesNothing) {
  const SpriteAtlas::Stats& cold = FreshDraw();
  EXPECT_EQ(cold.rasterized, 3) << "only the sprites the scene uses";
  EXPECT_EQ(cold.fromCache, 0);
  EXPECT_EQ(CachedFiles(), 3);
  const SpriteAtlas::Stats& warm = FreshDraw();
  EXPECT_EQ(warm.rasterized, 0);
  EXPECT_EQ(warm.fromCache, 3);
  EXPECT_TRUE(Near(Px(300, 220), 255, 0, 0)) << "drawn from the cache";
  EXPECT_TRUE(Near(Px(380, 220), 0, 0, 255)) << "drawn from the cache";
}

TEST_F(AtlasCacheTest, ChangedArtAndANewSizeAreRasterizedAgain) {
  FreshDraw();
  std::ofstream(assets.path / "sprites/blue.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
      << R"(<rect width="64" height="64" fill="#00ff00"/></svg>)";
  const SpriteAtlas::Stats& changed = FreshDraw();
  EXPECT_EQ(changed.rasterized, 1) << "keyed by the file's content";
  EXPECT_EQ(changed.fromCache, 2);
  EXPECT_TRUE(Near(Px(380, 220), 0, 255, 0)) << "the new art";
  const SpriteAtlas::Stats& bigger = FreshDraw(1520, 880);  // 80 px a unit
  EXPECT_EQ(bigger.rasterized, 3) << "keyed by the pixel size";
  EXPECT_TRUE(Near(Px(760, 440), 0, 255, 0));
}

TEST_F(AtlasCacheTest, ABrokenCacheFileIsRasterizedAgainAndReplaced) {
  FreshDraw();
  // The names stay and only the contents are spoiled, so there is still a file for each sprite and
  // it has to be rejected by what is inside.
  for (auto& e : fs::directory_iterator(cache.path)) std::ofstream(e.path(), std::ios::trunc) << "not a raster";
  const SpriteAtlas::Stats& s = FreshDraw();
  EXPECT_EQ(s.rasterized, 3);
  EXPECT_TRUE(Near(Px(300, 220), 255, 0, 0));
  EXPECT_EQ(FreshDraw().fromCache, 3) << "replaced with good files";
}

TEST_F(AtlasCacheTest, WithoutAUsableCacheFolderSpritesStillDraw) {
  // A folder cannot be made beneath a plain file, so the cache fails whatever rights the test runs
  // with.
  std::ofstream(cache.path / "in-the-way") << "a file where the folder should be";
  sprites().SetCacheFolder((cache.path / "in-the-way" / "sprites").generic_string());
  Log::ClearRecord();
  const SpriteAtlas::Stats& s = FreshDraw();
  EXPECT_EQ(s.rasterized, 3);
  EXPECT_TRUE(Near(Px(450, 210), 255, 0, 0)) << "the quad's red quarter";
  EXPECT_TRUE(Log::Contains("cannot keep rasterized sprites"));
}

TEST_F(AtlasCacheTest, TheFolderIsKeptUnderItsLimitLeastRecentlyUsedFirstOut) {
  FreshDraw();
  std::uintmax_t kept = 0;
  for (auto& e : fs::directory_iterator(cache.path)) kept += e.file_size();
  {
    // The inner block closes the file before its time is set back; a write flushed on closing
    // would make it look new again.
    std::ofstream old(cache.path / "0000000000000000-9x9.spr");
    old << std::string(4000, 'x');
  }
  fs::last_write_time(cache.path / "0000000000000000-9x9.spr", fs::file_time_type::clock::now() - std::chrono::hours(48));
  FreshDraw();  // read back: marked used now
  // Room for the three files and three more about four times as large, not for the old one.
  const std::uintmax_t limit = kept * 5 + 2000;
  // With the three large rasters the folder holds about five times kept, plus the 4000 bytes of
  // the old file: some 2000 over the limit, so dropping that one file is enough.
  sprites().SetCacheLimit(limit);
  FreshDraw(1520, 880);
  EXPECT_FALSE(fs::exists(cache.path / "0000000000000000-9x9.spr")) << "the least recently used goes first";
  std::uintmax_t total = 0;
  for (auto& e : fs::directory_iterator(cache.path)) total += e.file_size();
  EXPECT_LE(total, limit);
  EXPECT_EQ(CachedFiles(), 6) << "the recently used stay";
  EXPECT_EQ(FreshDraw(1520, 880).fromCache, 3);
  sprites().SetCacheLimit(kept);
  FreshDraw(380, 220);  // three more, a quarter as large: the older sizes go
  total = 0;
  for (auto& e : fs::directory_iterator(cache.path)) total += e.file_size();
  EXPECT_LE(total, kept);
  EXPECT_EQ(FreshDraw(380, 220).fromCache, 3) << "the newest stay";
}

TEST_F(AtlasCacheTest, ASpriteAskedForLaterIsLoadedOnTheNextFrame) {
  FreshDraw();
  AddSprite("sprites/half", {0, -3, 0});
  Draw();
  // Draw() keeps the same backend, so its counters go on: three from the first draw and one for
  // the new sprite.
  EXPECT_EQ(backend->drawer().atlas().stats().rasterized, 4);
  EXPECT_TRUE(Near(Px(370, 340), 0, 255, 0));
  EXPECT_TRUE(Near(Px(390, 340), 255, 0, 0));
}

}  // namespace
