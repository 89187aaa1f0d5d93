/*
 * Draws a small fixture map off screen and reads pixels back to check flipped tiles, empty cells,
 * the shared texture and culling. Every test runs twice, with the bool parameter choosing how
 * flips are drawn. SetUp loads the map, hangs its layer under a "Map" object and draws it, so a
 * test can read pixels straight away. A test that moves something must call Draw again before it
 * reads.
 */
#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/TileLayerRenderer.h"
#include "engine/tmx/TmxReader.h"

using namespace engine;
using namespace rendertest;

namespace {

/// Each case draws the fixture map both ways a flip can be done: with turned copies of
/// the tile (the software renderer's way) and by the renderer's own flips.
struct TileLayerTest : RenderFixture, ::testing::WithParamInterface<bool> {
  std::shared_ptr<const tmx::TmxMap> map;
  // Set by SetUp and not owned here; it belongs to the scene's objects.
  TileLayerRenderer* layer = nullptr;

  void SetUp() override {
    Log::ClearRecord();
    tmx::TmxLoadResult r = tmx::LoadTmx(Fixtures() + "/maps/flips.tmx", {{Fixtures()}});
    ASSERT_TRUE(r.ok) << r.error;
    map = std::make_shared<tmx::TmxMap>(std::move(r.map));
    AddCamera();
    auto& root = scene().CreateObject("Map");
    root.transform().SetPosition({-2, 1, 0});  // cells of row 0 span y 0..1, x -2..2
    auto layers = TileLayerRenderer::AddLayers(root, map, 3);
    ASSERT_EQ(layers.size(), 1u);
    layer = layers[0];
    // Draw creates the backend on its first call, so this one is needed before the drawer can be
    // reached on the next line. The second Draw renders with the chosen flip path, and later draws
    // of the same size keep that backend and its setting.
    Draw();
    backend->drawer().useTurnedCopies = GetParam();
    Draw();
  }
  /// The colour of a quarter of cell (cx, cy): 40 px cells, quarters 20 px.
  SDL_Color Quarter(int cx, int cy, bool right, bool bottom) {
    // The map's top-left corner, world (-2, 1), is pixel (380 - 80, 220 - 40) = (300, 180).
    // Offsets 10 and 30 are the middles of the quarters, away from blended edges: the bottom-right
    // of cell (3, 0) is (300 + 120 + 30, 180 + 30) = (450, 210).
    return Px(300 + cx * 40 + (right ? 30 : 10), 180 + cy * 40 + (bottom ? 30 : 10));
  }
};

constexpr SDL_Color R{255, 0, 0, 255}, G{0, 255, 0, 255}, B{0, 0, 255, 255}, Y{255, 255, 0, 255};

// The unturned tile reads R G over B Y. For all three flags, the diagonal swap gives R B over G Y,
// the horizontal flip B R over Y G, and the vertical flip Y G over B R.
TEST_P(TileLayerTest, FlipFlagsTurnTheTilesAsTheMapStoresThem) {
  struct Case {
    const char* flags;
    int cx, cy;
    SDL_Color tl, tr, bl, br;
  } cases[] = {
      {"none", 0, 0, R, G, B, Y},
      {"horizontal", 1, 0, G, R, Y, B},
      {"vertical", 2, 0, B, Y, R, G},
      {"diagonal (x and y swapped)", 3, 0, R, B, G, Y},
      {"all three", 0, 1, Y, G, B, R},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(Quarter(c.cx, c.cy, false, false), c.tl.r, c.tl.g, c.tl.b)) << c.flags << " top-left";
    EXPECT_TRUE(Near(Quarter(c.cx, c.cy, true, false), c.tr.r, c.tr.g, c.tr.b)) << c.flags << " top-right";
    EXPECT_TRUE(Near(Quarter(c.cx, c.cy, false, true), c.bl.r, c.bl.g, c.bl.b)) << c.flags << " bottom-left";
    EXPECT_TRUE(Near(Quarter(c.cx, c.cy, true, true), c.br.r, c.br.g, c.br.b)) << c.flags << " bottom-right";
  }
}

TEST_P(TileLayerTest, EmptyCellsAndTilesWithoutAPictureShowTheBackground) {
  EXPECT_TRUE(Near(Quarter(1, 1, false, false), 255, 0, 255)) << "the solid tile";
  EXPECT_TRUE(Near(Quarter(2, 1, false, false), 0, 0, 128)) << "empty cell";
  EXPECT_TRUE(Near(Quarter(3, 1, false, false), 0, 0, 128)) << "missing picture";
  // Four tiles in the first row plus two in the second; neither the empty cell nor the tile with
  // the missing picture is counted.
  EXPECT_EQ(layer->tileCount(), 6);
  EXPECT_TRUE(Log::Contains("layer \"Tiles\": tile 3 has a picture that cannot be read"));
  EXPECT_EQ(layer->sortingOrder, 3);
  EXPECT_EQ(layer->gameObject().name(), "Tiles");
  // The tile set is one texture.
  SpriteAtlas& atlas = backend->drawer().atlas();
  const SpriteAtlas::Entry* quad = atlas.Find(*sprites().Get("tilesets/quads/quad").info());
  const SpriteAtlas::Entry* solid = atlas.Find(*sprites().Get("tilesets/quads/solid").info());
  ASSERT_TRUE(quad && solid);
  EXPECT_EQ(quad->texture, solid->texture);
}

TEST_P(TileLayerTest, TheLayerFollowsItsObjectAndIsCulledWithIt) {
  // The parent is moved, not the layer. The cells then span x -42 to -38, while the view ends at
  // -9.5.
  layer->transform().parent()->SetPosition({-2 - 40, 1, 0});  // far to the left of the view
  EXPECT_FALSE(layer->isVisible());
  Draw();
  EXPECT_TRUE(Near(Quarter(0, 0, false, false), 0, 0, 128));
  layer->transform().parent()->SetPosition({-1, 1, 0});  // one unit right
  EXPECT_TRUE(layer->isVisible());
  Draw();
  // This quarter was green before the move; red shows that cell 0 now lies where cell 1 was.
  EXPECT_TRUE(Near(Quarter(1, 0, false, false), 255, 0, 0)) << "the unturned tile moved a cell right";
}

INSTANTIATE_TEST_SUITE_P(BothFlipPaths, TileLayerTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           // Test names may hold only letters, digits and underscores, hence no
                           // spaces.
                           return i.param ? std::string("TurnedCopies") : std::string("RendererFlips");
                         });

}  // namespace
