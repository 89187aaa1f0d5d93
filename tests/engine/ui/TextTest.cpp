// Texts render with the Debian font, only when they change, placed by their alignment.
#include <SDL_surface.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/ui/FontCache.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using engine::Text;
using engine::UiDrawCommand;

// Texts are examined through the draw list: a test changes a Text, asks for its command and checks
// the surface, version and rectangle in it. Nothing is shown on a screen.
struct TextTest : UiFixture {
  // Both default font files must exist. The check comes before each test, so a machine without
  // them skips the tests instead of failing them.
  void SetUp() override {
    std::string font = ui().fonts().defaultFile(false);
    if (!std::filesystem::exists(font) || !std::filesystem::exists(ui().fonts().defaultFile(true)))
      GTEST_SKIP() << "font " << font << " is missing: tools/setup.sh installs fonts-dejavu-core";
  }
  /// The command of `text`, or a default one (surface null) when it is not drawn.
  UiDrawCommand CommandOf(const Text& text, Vec2 viewport = {1280, 741}) {
    // Building the list is what makes a changed text render, so each call may replace the surfaces
    // of earlier commands. The viewport sets the canvas scale: 1280 wide gives 1 px per unit, 800
    // gives 0.625.
    engine::BuildUiDrawList(scenes, viewport, list);
    for (auto& c : list.commands)
      if (c.graphic == &text) return c;
    return {};
  }
  // Each call makes its own canvas, with the text's box in the middle of it.
  Text& MakeText(const std::string& name, Vec2 size, const std::string& s) {
    Text& t = Box(MakeCanvas(), name, {}, size).AddComponent<Text>();
    t.SetFontSize(24);
    t.SetText(s);
    return t;
  }
  engine::UiDrawList list;
};

// The version number shows whether a rendering took place. Comparing pointers alone could not
// prove a new one, because a freed surface's address may be used again.
TEST_F(TextTest, RendersLinesWithTheFontAndOnlyWhenChanged) {
  Text& score = MakeText("ScoreLevelFinishText", {400, 200}, "Score:");
  Frames(3);
  EXPECT_EQ(score.surface(), nullptr) << "nothing is rendered until a drawer asks";

  UiDrawCommand one = CommandOf(score);
  ASSERT_NE(one.surface, nullptr);
  EXPECT_EQ(one.kind, UiDrawCommand::Kind::Text);
  EXPECT_GT(one.surface->w, 0);
  EXPECT_GT(one.surface->h, 0);
  EXPECT_EQ(score.renderedPixelSize(), 24);
  EXPECT_EQ(one.textId, score.textId());
  // The later checks compare against this number, not against `one.surface`, which may be gone by
  // then.
  const int oneLine = one.surface->h;  // surfaces live until the next drawing: keep sizes

  // Same text, another colour (a fade): the same surface, no new rendering.
  score.color = {1, 1, 0, 0.5f};
  UiDrawCommand again = CommandOf(score);
  EXPECT_EQ(again.surface, one.surface);
  EXPECT_EQ(again.surfaceVersion, one.surfaceVersion);
  EXPECT_EQ(again.color, score.color);

  score.SetText("Score:\n1200");
  UiDrawCommand two = CommandOf(score);
  ASSERT_NE(two.surface, nullptr);
  EXPECT_NE(two.surfaceVersion, one.surfaceVersion);
  const int twoLines = two.surface->h;
  EXPECT_GT(twoLines, oneLine * 3 / 2) << "two lines";

  // A smaller window renders the glyphs for its scale (0.625 px per unit).
  UiDrawCommand small = CommandOf(score, {800, 800});
  // 24 units x 0.625 = 15 px.
  EXPECT_EQ(score.renderedPixelSize(), 15);
  EXPECT_NE(small.surfaceVersion, two.surfaceVersion);
  EXPECT_LT(small.surface->h, twoLines);
}

TEST_F(TextTest, AlignmentPlacesTheLinesInTheRectangle) {
  Text& text = MakeText("HurryUpText", {400, 200}, "Hurry Up!!!");
  // With the default viewport one unit is one pixel, so this rectangle can be compared directly
  // with the command's.
  const engine::Rect box = text.rectTransform().screenRect();
  struct Case {
    Text::Alignment alignment;
    int column, row;  // 0 left/top, 1 centre, 2 right/bottom
  };
  const Case cases[] = {{Text::Alignment::UpperLeft, 0, 0},
                        {Text::Alignment::MiddleCenter, 1, 1},
                        {Text::Alignment::LowerRight, 2, 2}};
  for (const Case& c : cases) {
    text.SetAlignment(c.alignment);
    UiDrawCommand cmd = CommandOf(text);
    ASSERT_NE(cmd.surface, nullptr);
    const engine::Rect& r = cmd.rect;
    SCOPED_TRACE(static_cast<int>(c.alignment));
    // The three entries are indexed by the case's column. A text 120 px wide in the 400 px box
    // would start 0, 140 or 280 px from its left edge.
    const float left[] = {box.x, box.x + (box.w - r.w) / 2, box.x + box.w - r.w};
    const float top[] = {box.y, box.y + (box.h - r.h) / 2, box.y + box.h - r.h};
    EXPECT_NEAR(r.x, left[c.column], 1e-3);
    EXPECT_NEAR(r.y, top[c.row], 1e-3);
    // The rectangle is as wide as the surface, so the glyphs are drawn without stretching.
    EXPECT_EQ(r.w, static_cast<float>(cmd.surface->w));
  }
}

// At 60, the upper limit, the text would be too tall for a box 40 units high, so the size has to
// come from the search between 8 and 60.
TEST_F(TextTest, BestFitShrinksToTheRectangle) {
  Text& text = MakeText("LevelCompleteText", {200, 40}, "LEVEL COMPLETE");
  text.SetBestFit(true, 8, 60);
  UiDrawCommand cmd = CommandOf(text);
  ASSERT_NE(cmd.surface, nullptr);
  EXPECT_LT(text.renderedPixelSize(), 40);
  EXPECT_GE(text.renderedPixelSize(), 8);
  EXPECT_LE(cmd.surface->w, 200);
  EXPECT_LE(cmd.surface->h, 40 + 8);  // a line's height may exceed the font size a little

  text.rectTransform().SetSizeDelta({800, 100});  // room to grow: renders again, larger
  int before = text.renderedPixelSize();
  // Called only for its rendering: the new box has no effect on renderedPixelSize() until the text
  // is drawn again.
  CommandOf(text);
  EXPECT_GT(text.renderedPixelSize(), before);
}

TEST_F(TextTest, TruncationDrawsOnlyTheLinesThatFitTheRectangle) {
  Text& caption = MakeText("CoinsText", {200, 30}, "Coins:\n120\nmore");
  const int overflowing = CommandOf(caption).surface->h;  // all three lines, below the box
  caption.SetTruncate(true);
  UiDrawCommand one = CommandOf(caption);
  ASSERT_NE(one.surface, nullptr);
  const int oneLine = one.surface->h;
  EXPECT_LT(oneLine, overflowing / 2) << "only the first line";
  caption.rectTransform().SetSizeDelta({200, 62});  // room for two: renders again
  const int twoLines = CommandOf(caption).surface->h;
  EXPECT_GT(twoLines, oneLine * 3 / 2);
  EXPECT_LT(twoLines, overflowing);
  caption.rectTransform().SetSizeDelta({200, 10});  // less than a line: the first still shows
  EXPECT_EQ(CommandOf(caption).surface->h, oneLine);
  caption.SetText("\nCoins:");  // an empty first line and nothing else fits: nothing drawn
  EXPECT_EQ(CommandOf(caption).surface, nullptr);
}

TEST_F(TextTest, MissingFontIsLoggedOnceAndDrawsNothing) {
  Text& text = MakeText("AlertTxt", {400, 100}, "No connection");
  text.SetFontFile("/nonexistent/NoSuchFont.ttf");
  engine::Log::ClearRecord();
  EXPECT_EQ(CommandOf(text).surface, nullptr);
  // A changed text needs a new rendering and so tries the font again. The failure must be
  // remembered for the log to keep to one line.
  text.SetText("Still no connection");
  EXPECT_EQ(CommandOf(text).surface, nullptr);
  int lines = 0;
  for (const std::string& l : engine::Log::Record())
    if (l.find("cannot open the font \"/nonexistent/NoSuchFont.ttf\"") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);

  // The same Text must recover from the failure, which also shows that the null surfaces above
  // came from the font and not from the box or the canvas.
  text.SetFontFile("");  // back to the interface's font
  EXPECT_NE(CommandOf(text).surface, nullptr);
  text.SetText("");
  EXPECT_EQ(CommandOf(text).surface, nullptr) << "an empty text draws nothing";
}

}  // namespace
}  // namespace uitest
