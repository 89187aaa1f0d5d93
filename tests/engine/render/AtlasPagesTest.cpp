// What the atlas keeps: rasters at the size drawn, and nothing once no scene uses it.
#include "RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

struct AtlasPagesTest : RenderFixture {
  const SpriteAtlas::Stats& stats() { return backend->drawer().atlas().stats(); }
};

TEST_F(AtlasPagesTest, ASpriteDrawnScaledGetsARasterOfTheDrawnSize) {
  AddCamera();
  auto& big = AddSprite("sprites/half", {0, 0, 0});
  big.transform().SetLocalScale({2.5f, 2.5f, 1});  // 5 x 2.5 units: 200 x 100 px
  Draw();
  EXPECT_EQ(stats().sized, 1) << "measured before it is loaded: loaded at the size drawn";
  EXPECT_EQ(stats().rasterized, 1) << "and only at that size";
  // Crisp where the halves meet: no blend of green and red across a stretched pixel.
  EXPECT_TRUE(Near(Px(379, 220), 0, 255, 0));
  EXPECT_TRUE(Near(Px(380, 220), 255, 0, 0));
  EXPECT_TRUE(Near(Px(281, 171), 0, 255, 0)) << "the top-left corner";
  EXPECT_TRUE(Near(Px(278, 171), 0, 0, 128)) << "outside it, the background";
  Draw();
  EXPECT_EQ(stats().sized, 1) << "made once";
  big.transform().SetLocalScale({3, 3, 1});  // loaded already: drawn stretched, then at its new size
  Draw();
  EXPECT_EQ(stats().sized, 1);
  Draw();
  EXPECT_EQ(stats().sized, 2);
  // A drawing that changes size every frame (a tween) keeps the sprite's own raster.
  for (int i = 0; i < 12; ++i) {
    big.transform().SetLocalScale({2.5f + 0.1f * static_cast<float>(i), 2.5f, 1});
    Draw();
  }
  EXPECT_LE(stats().sized, 4) << "at most a few sizes of one sprite";
}

TEST_F(AtlasPagesTest, APictureStretchedOutOfShapeIsRasterizedToItsPlace) {
  AddCamera();
  auto& wide = AddSprite("sprites/half", {0, 0, 0});
  wide.transform().SetLocalScale({2.5f, 1, 1});  // 5 x 1 units: 200 x 40 px, not the picture's 2:1
  Draw();
  Draw();
  EXPECT_EQ(stats().sized, 1);
  EXPECT_EQ(stats().failed, 0);
  EXPECT_TRUE(Near(Px(282, 220), 0, 255, 0));
  EXPECT_TRUE(Near(Px(478, 220), 255, 0, 0));
  EXPECT_TRUE(Near(Px(380, 202), 255, 0, 0)) << "the top edge, 20 px above the middle";
  EXPECT_TRUE(Near(Px(380, 198), 0, 0, 128));
}

TEST_F(AtlasPagesTest, TheOldScenesPicturesAreLetGoAfterALoad) {
  AddCamera();
  auto& kept = AddSprite("sprites/red", {-4, 0, 0});
  scenes.DontDestroyOnLoad(kept.gameObject());
  AddSprite("sprites/blue", {4, 0, 0});
  AddSprite("sprites/quad", {0, 3, 0});
  Draw();
  const int pages = stats().pages;
  const std::uint64_t bytes = stats().pageBytes;
  EXPECT_GT(bytes, 0u);
  scenes.LoadScene("Other");
  Frame();
  AddCamera();
  AddSprite("sprites/half", {0, -3, 0});
  Draw();
  EXPECT_EQ(stats().released, 2) << "blue and the quad, before the new scene's sprites load";
  for (int i = 0; i < 2; ++i) Draw();
  EXPECT_EQ(stats().released, 2);
  EXPECT_TRUE(Near(Px(220, 220), 255, 0, 0)) << "the kept object's sprite stays";
  EXPECT_TRUE(Near(Px(540, 220), 0, 0, 128)) << "gone with the old scene";
  EXPECT_TRUE(Near(Px(370, 340), 0, 255, 0)) << "the new scene's";
  EXPECT_LE(stats().pages, pages + 1);
  // Loaded again when a scene asks for them again.
  AddSprite("sprites/blue", {4, 0, 0});
  Draw();
  EXPECT_TRUE(Near(Px(540, 220), 0, 0, 255));
}

}  // namespace
