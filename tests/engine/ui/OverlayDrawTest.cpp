// The interface painted by the offscreen backend: plain rectangles, text, hiding.
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/FontCache.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

struct OverlayDrawTest : UiFixture {
  engine::OffscreenBackend screen{640, 370};
  /// Pixels in `r` brighter than mid-grey on every channel.
  int WhitePixels(const engine::Rect& r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
        SDL_Color c = screen.Pixel(x, y);
        if (c.r > 128 && c.g > 128 && c.b > 128) ++n;
      }
    return n;
  }
};

TEST_F(OverlayDrawTest, PanelsAndTextsReachThePixels) {
  if (!std::filesystem::exists(ui().fonts().defaultFile(true))) GTEST_SKIP() << "fonts-dejavu-core is missing";
  engine::GameObject& canvas = MakeCanvas();  // half the reference size: 0.5 px per unit
  engine::Image& panel = ImageBox(canvas, "PauseGUI", {}, {400, 200});
  panel.color = {1, 0, 0, 1};
  engine::Text& caption = Box(panel.gameObject(), "PauseText", {}, {400, 200}).AddComponent<engine::Text>();
  caption.SetText("PAUSED");
  caption.SetFontSize(60);
  caption.SetFontStyle(engine::Text::Style::Bold);
  caption.SetAlignment(engine::Text::Alignment::MiddleCenter);
  const engine::Rect box{220, 135, 200, 100};  // the panel on this screen

  screen.Render(scenes);
  SDL_Color inside = screen.Pixel(225, 140), outside = screen.Pixel(10, 10);
  EXPECT_EQ(inside.r, 255);
  EXPECT_EQ(inside.g, 0);
  EXPECT_EQ(outside.r, 0);
  int glyphs = WhitePixels(box);
  EXPECT_GT(glyphs, 100);
  screen.Render(scenes);  // drawn again from the kept texture
  EXPECT_EQ(WhitePixels(box), glyphs);

  caption.gameObject().SetActive(false);
  screen.Render(scenes);
  EXPECT_EQ(WhitePixels(box), 0);
  caption.gameObject().SetActive(true);
  caption.SetText("RESUME?");
  screen.Render(scenes);
  EXPECT_GT(WhitePixels(box), 100);

  panel.gameObject().transform().SetLocalScale({0, 0, 0});  // the panel and its caption
  screen.Render(scenes);
  EXPECT_EQ(screen.Pixel(225, 140).r, 0);
  EXPECT_EQ(WhitePixels(box), 0);
}

TEST_F(OverlayDrawTest, FilledBarShowsItsLeftPart) {
  engine::SpriteLibrary& sprites = engine::SpriteLibrary::Of(scenes);
  sprites.SetAssetRoot(GAME_SOURCE_DIR "/assets");
  sprites.SetCacheFolder("");
  engine::Sprite fill = sprites.Get("sprites/ui/hud/fill_time_0");
  ASSERT_TRUE(fill.valid());
  engine::GameObject& canvas = MakeCanvas();
  engine::Image& bar = ImageBox(canvas, "TimeFrontImg", {}, {544, 64});  // 272 x 32 on this screen
  bar.sprite = fill;
  bar.type = engine::Image::Type::Filled;
  bar.fillAmount = 0.5f;
  screen.Render(scenes);
  // The bar runs from x 184 to 456 at rows 169..201; half of it is drawn.
  auto blue = [](SDL_Color c) { return c.b > 120 && c.r < 140; };
  EXPECT_TRUE(blue(screen.Pixel(200, 190)));
  EXPECT_TRUE(blue(screen.Pixel(310, 190)));
  EXPECT_FALSE(blue(screen.Pixel(330, 190)));
  EXPECT_FALSE(blue(screen.Pixel(440, 190)));
  bar.fillAmount = 1;
  screen.Render(scenes);
  EXPECT_TRUE(blue(screen.Pixel(440, 190)));
}

TEST_F(OverlayDrawTest, WhatReachesPastTheViewIsCutAtItsEdgesAndTheBarsStayClear) {
  engine::GameObject& camera = scene().CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>().SetOrthographicProjection(-8 * 19.0f / 11.0f, 8 * 19.0f / 11.0f, -8, 8);
  engine::GameObject& canvas = MakeCanvas();
  // From 260 units left of the canvas's left edge to 140 units into it.
  ImageBox(canvas, "ListEntry", {-700, 0}, {400, 100}).color = {1, 0, 0, 1};
  // 800 x 370: the 19:11 view is 639 px wide with bars of 80 px at each side, 0.5 px a unit.
  engine::OffscreenBackend wide{800, 370};
  wide.Render(scenes);
  auto red = [](SDL_Color c) { return c.r == 255 && c.g == 0 && c.b == 0; };
  EXPECT_FALSE(red(wide.Pixel(40, 185))) << "the bar";
  EXPECT_FALSE(red(wide.Pixel(79, 185))) << "the bar's last column";
  EXPECT_TRUE(red(wide.Pixel(81, 185))) << "the view's first column";
  EXPECT_TRUE(red(wide.Pixel(140, 185)));
  EXPECT_FALSE(red(wide.Pixel(160, 185))) << "past the picture";
}

}  // namespace
}  // namespace uitest
