// What an Image asks the drawer to paint: where, which part of the picture, what colour.
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using engine::Image;
using engine::Rect;
using engine::UiDrawCommand;

// Sprites are built from infos filled in by hand, so geometry and colour can be checked without
// loading pictures. The infos are members because the sprites are made from their addresses and
// need them for the whole test.
struct ImageDrawTest : UiFixture {
  engine::SpriteInfo wideInfo, brokenInfo;
  engine::Sprite wide, broken;
  ImageDrawTest() {
    wideInfo.name = "sprites/ui/hud/fill_time_0";
    wideInfo.valid = true;
    wideInfo.size = {2, 1};  // twice as wide as tall
    wide = engine::Sprite(&wideInfo);
    brokenInfo.name = "sprites/ui/missing";
    // A sprite with an info that is not valid stands for a failed load. It differs from a default
    // Sprite, whose info() is null and which draws as a plain rectangle.
    brokenInfo.valid = false;
    broken = engine::Sprite(&brokenInfo);
  }
  /// The commands of `image` in this frame's list.
  std::vector<UiDrawCommand> CommandsOf(const Image& image, Vec2 viewport = {1280, 741}) {
    engine::UiDrawList list;
    engine::BuildUiDrawList(scenes, viewport, list);
    std::vector<UiDrawCommand> out;
    // The list covers the whole scene, so it is narrowed to one image by comparing graphic
    // pointers; the draw order is kept.
    for (auto& c : list.commands)
      if (c.graphic == &image) out.push_back(c);
    return out;
  }
};

TEST_F(ImageDrawTest, FilledAndFittedGeometry) {
  engine::GameObject& canvas = MakeCanvas();
  // A 200 x 50 bar whose top-left corner is at (540, 345.5).
  Image& bar = ImageBox(canvas, "TimeFrontImg", {}, {200, 50});
  // Centred in the 1280 x 741 window at one pixel per unit: (1280 - 200) / 2 = 540 and (741 - 50)
  // / 2 = 345.5.
  const Rect full{540, 345.5f, 200, 50};
  struct Case {
    const char* what;
    Image::Type type;
    float fill;
    bool preserveAspect;
    float scaleX;
    bool drawn;
    Rect rect;
    // In fractions of the picture, 0 to 1, whereas rect is in window pixels.
    Rect source;
    bool flipX;
  };
  // A fill of 0.25 leaves 200 * 0.25 = 50 pixels. Mirrored, they end at the right edge, so x is
  // 740 - 50 = 690, while the source stays the left quarter. With the aspect kept, the 2:1 picture
  // is 100 x 50 and starts at 540 + (200 - 100) / 2 = 590; the fill then cuts that fitted width,
  // not the bar's 200.
  const Case cases[] = {
      {"simple ignores the fill", Image::Type::Simple, 0.25f, false, 1, true, full, {0, 0, 1, 1}, false},
      {"a quarter from the left", Image::Type::Filled, 0.25f, false, 1, true, {540, 345.5f, 50, 50}, {0, 0, 0.25f, 1},
       false},
      {"full", Image::Type::Filled, 1, false, 1, true, full, {0, 0, 1, 1}, false},
      {"over full is full", Image::Type::Filled, 1.5f, false, 1, true, full, {0, 0, 1, 1}, false},
      {"empty draws nothing", Image::Type::Filled, 0, false, 1, false, {}, {}, false},
      {"mirrored: the left of the picture is on the right", Image::Type::Filled, 0.25f, false, -1, true,
       {690, 345.5f, 50, 50}, {0, 0, 0.25f, 1}, true},
      {"aspect kept, centred", Image::Type::Simple, 1, true, 1, true, {590, 345.5f, 100, 50}, {0, 0, 1, 1}, false},
      {"aspect kept, then filled", Image::Type::Filled, 0.5f, true, 1, true, {590, 345.5f, 50, 50}, {0, 0, 0.5f, 1},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one bar, so each sets every property it depends on and nothing carries over
    // from the case before.
    bar.sprite = wide;
    bar.type = c.type;
    bar.fillAmount = c.fill;
    bar.preserveAspect = c.preserveAspect;
    bar.transform().SetLocalScale({c.scaleX, 1, 1});
    auto cmds = CommandsOf(bar);
    if (!c.drawn) {
      EXPECT_TRUE(cmds.empty());
      // The case that draws nothing has empty rectangles in the table, and there is no command to
      // compare them with.
      continue;
    }
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, UiDrawCommand::Kind::Image);
    EXPECT_EQ(cmds[0].sprite, wide);
    ExpectRectNear(cmds[0].rect, c.rect);
    ExpectRectNear(cmds[0].source, c.source);
    EXPECT_EQ(cmds[0].flipX, c.flipX);
  }
}

TEST_F(ImageDrawTest, ColourSpriteAndLoadFailures) {
  engine::GameObject& canvas = MakeCanvas();
  Image& panel = ImageBox(canvas, "Panel", {}, {200, 50});

  // No sprite: a plain rectangle in the image's colour, tint included.
  panel.color = {1, 0.5f, 0, 0.5f};
  // Colour and tint are multiplied channel by channel: 1 * 0.5, 0.5 * 1, 0 * 1 and, for alpha, 0.5
  // * 0.5 = 0.25.
  panel.SetTint({0.5f, 1, 1, 0.5f});
  auto cmds = CommandsOf(panel);
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].sprite.info(), nullptr);
  EXPECT_EQ(cmds[0].color, (engine::Color{0.5f, 0.5f, 0, 0.25f}));

  panel.color.a = 0;
  EXPECT_TRUE(CommandsOf(panel).empty()) << "fully transparent";
  // Made visible again, so that the empty results below can only come from the sprite.
  panel.color.a = 1;

  panel.sprite = broken;
  EXPECT_TRUE(CommandsOf(panel).empty()) << "a picture that failed to load draws nothing, not a box";

  panel.sprite = wide;
  // The override wins over the image's own sprite even when it can't be drawn: there is no falling
  // back to the valid one underneath.
  panel.SetOverrideSprite(broken);
  EXPECT_TRUE(CommandsOf(panel).empty());
  panel.ClearOverrideSprite();
  cmds = CommandsOf(panel);
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].sprite, wide);
}

TEST_F(ImageDrawTest, DrawListReusesItsStorageAndRecordsTheViewport) {
  engine::GameObject& canvas = MakeCanvas();
  // Eight boxes 5 units wide and 10 apart, so none overlap; each must give one command.
  for (int i = 0; i < 8; ++i) ImageBox(canvas, "I" + std::to_string(i), {static_cast<float>(i * 10), 0}, {5, 5});
  engine::UiDrawList list;
  engine::BuildUiDrawList(scenes, {800, 800}, list);
  ASSERT_EQ(list.commands.size(), 8u);
  // Kept to compare after the second build. An equal address means the vector's buffer was reused
  // rather than allocated anew.
  const UiDrawCommand* storage = list.commands.data();
  engine::BuildUiDrawList(scenes, {800, 800}, list);
  EXPECT_EQ(list.commands.size(), 8u) << "rebuilt, not appended";
  EXPECT_EQ(list.commands.data(), storage);
  EXPECT_EQ(list.viewport, (Vec2{800, 800}));
  // Building the list also sets the viewport on the interface itself, so later hits are tested
  // against the layout that was drawn.
  EXPECT_EQ(ui().viewport(), (Vec2{800, 800})) << "hit testing follows the drawn layout";
}

}  // namespace
}  // namespace uitest
