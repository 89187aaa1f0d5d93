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
  TempDir assets;
  AtlasCacheTest() {
    fs::copy(Fixtures() + "/sprites", assets.path / "sprites", fs::copy_options::recursive);
    sprites().SetAssetRoot(assets.str());
    AddCamera();
    AddSprite("sprites/red", {-2, 0, 0});
    AddSprite("sprites/blue", {0, 0, 0});
    AddSprite("sprites/quad", {2, 0, 0});
  }
  const SpriteAtlas::Stats& FreshDraw(int w = 760, int h = 440) {
    backend.reset();
    Draw(w, h);
    return backend->drawer().atlas().stats();
  }
  int CachedFiles() {
    int n = 0;
    for (auto& e : fs::directory_iterator(cache.path)) n += e.path().extension() == ".png";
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
  for (auto& e : fs::directory_iterator(cache.path)) std::ofstream(e.path(), std::ios::trunc) << "not a png";
  const SpriteAtlas::Stats& s = FreshDraw();
  EXPECT_EQ(s.rasterized, 3);
  EXPECT_TRUE(Near(Px(300, 220), 255, 0, 0));
  EXPECT_EQ(FreshDraw().fromCache, 3) << "replaced with good files";
}

TEST_F(AtlasCacheTest, WithoutAUsableCacheFolderSpritesStillDraw) {
  std::ofstream(cache.path / "in-the-way") << "a file where the folder should be";
  sprites().SetCacheFolder((cache.path / "in-the-way" / "sprites").generic_string());
  Log::ClearRecord();
  const SpriteAtlas::Stats& s = FreshDraw();
  EXPECT_EQ(s.rasterized, 3);
  EXPECT_TRUE(Near(Px(450, 210), 255, 0, 0)) << "the quad's red quarter";
  EXPECT_TRUE(Log::Contains("cannot keep rasterized sprites"));
}

TEST_F(AtlasCacheTest, ASpriteAskedForLaterIsLoadedOnTheNextFrame) {
  FreshDraw();
  AddSprite("sprites/half", {0, -3, 0});
  Draw();
  EXPECT_EQ(backend->drawer().atlas().stats().rasterized, 4);
  EXPECT_TRUE(Near(Px(370, 340), 0, 255, 0));
  EXPECT_TRUE(Near(Px(390, 340), 255, 0, 0));
}

}  // namespace
