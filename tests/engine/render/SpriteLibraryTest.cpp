/*
 * Follows a picture's size and pivot from file to Sprite, starting with the parsers and ending
 * with the library. The header and pivot-table parsers are fed strings in memory, while
 * SpriteLibrary reads the fixture folder on disk. The library tests get a new library and an empty
 * log record for each test, because several of them assert on what was logged or on how many
 * pictures have been asked for. One test builds a second library over a temporary folder, so that
 * it can supply a damaged pivot table.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/PivotTable.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SvgHeader.h"

using namespace engine;
using namespace rendertest;

namespace {

// A viewBox wins over width and height: the first case is 128 x 64, not 64 x 64. The size is the
// third and fourth numbers, so "-10 -10 20 30" gives 20 x 30 whatever its origin. An <svg> inside
// a comment is passed over, and stroke-width must not be taken for width.
TEST(SvgSize, ReadsTheViewBoxOrThePixelSizeFromTheHeaderAlone) {
  struct Case {
    const char* text;
    Vec2 pixels;
  } cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 128 64"/>)", {128, 64}},
      {"<?xml version='1.0'?>\n<!-- <svg viewBox='0 0 1 1'> -->\n<svg viewBox='0,0,96,32'>", {96, 32}},
      {R"(<svg stroke-width="3" width="128px" height="64">)", {128, 64}},
      {"<!DOCTYPE svg>\n<svg\n  viewBox = \"-10 -10 20 30\"\n>", {20, 30}},
  };
  for (const Case& c : cases) {
    Vec2 px;
    std::string error;
    ASSERT_TRUE(ReadSvgSize(c.text, px, error)) << c.text << ": " << error;
    EXPECT_EQ(px, c.pixels) << c.text;
  }
}

// The element name has to match in full, so <svgfoo> counts as no <svg> at all. Percentages give
// no pixel size, which leaves the viewBox as the one possible source, and a zero width is refused
// even though it parses as a number.
TEST(SvgSize, SaysWhatIsWrongWithAHeaderItCannotSize) {
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"<html><body/></html>", "no <svg> element"},
      {"", "no <svg> element"},
      {"<svgfoo viewBox='0 0 1 1'>", "no <svg> element"},
      {"<svg viewBox='0 0 64'>", "is not four numbers"},
      {"<svg viewBox='0 0 64 x'>", "is not four numbers"},
      {"<svg width='100%' height='100%'>", "no viewBox"},
      {"<svg viewBox='0 0 0 64'>", "not a picture size"},
      {"<svg viewBox='0 0 64 64'", "not closed"},
  };
  for (const Case& c : cases) {
    Vec2 px;
    std::string error;
    EXPECT_FALSE(ReadSvgSize(c.text, px, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(SvgSize, ReadsAPngHeader) {
  // These 24 bytes are the 8-byte signature, the chunk length, "IHDR", then width and height as
  // big-endian 32-bit numbers: 0,0,1,0 is 256 and 0,0,0,48 is 48.
  const unsigned char png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 0, 1, 0, 0, 0, 0, 48};
  Vec2 px;
  std::string error;
  ASSERT_TRUE(ReadPngSize(std::string_view(reinterpret_cast<const char*>(png), 24), px, error)) << error;
  EXPECT_EQ(px, (Vec2{256, 48}));
  // The text is longer than 24 bytes, so it has to fail on its signature and not on its length.
  EXPECT_FALSE(ReadPngSize("GIF89a and more bytes than needed", px, error));
}

TEST(PivotTable, ReadsNamesAndFractionsAndPointsAtTheBadLine) {
  std::map<std::string, Vec2, std::less<>> table;
  std::string error;
  ASSERT_TRUE(ParsePivotTable("{ \"a/b\": [0.5, 0], \"c\" : [ -1e-1 , 1.25 ] }", table, error)) << error;
  EXPECT_EQ(table["a/b"], (Vec2{0.5f, 0}));
  EXPECT_EQ(table["c"], (Vec2{-0.1f, 1.25f}));

  struct Case {
    const char* text;
    const char* says;
  } bad[] = {
      {"{\n \"a\": [0.5, 0],\n \"b\": [0.5]\n}", "line 3: expected ','"},
      {"{\n \"a\": [0.5, 0]\n \"b\": [1, 1]\n}", "line 3: expected '}' or ','"},
      {"[]", "line 1: expected '{'"},
      {"{ \"a\": [x, 0] }", "expected a number"},
      {"{ \"a\": [1, 0] } extra", "text after"},
  };
  for (const Case& c : bad) {
    std::map<std::string, Vec2, std::less<>> t;
    EXPECT_FALSE(ParsePivotTable(c.text, t, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " gave: " << error;
    // Several of these texts hold a good "a" entry before the mistake, so an empty table shows
    // that a failed parse hands out no partial result.
    EXPECT_TRUE(t.empty());
  }
}

struct LibraryTest : ::testing::Test {
  SpriteLibrary lib{Fixtures()};
  void SetUp() override { Log::ClearRecord(); }
};

// At 64 pixels a unit, a size of 1.5 x 0.5 units stands for a picture of 96 x 32 pixels. Pivots
// are fractions of the size, with y counted from the bottom.
TEST_F(LibraryTest, SizesComeFromTheFileAt64PixelsAUnitWithPivotsFromTheTable) {
  struct Case {
    const char* name;
    Vec2 size;
    Vec2 pivot;
  } cases[] = {
      {"sprites/half", {2, 1}, {0.5f, 0.5f}},               // not listed: the centre
      {"sprites/feet", {1, 1}, {0.5f, 0}},                  // listed as "feet"
      {"sprites/size/viewbox_only", {1.5f, 0.5f}, {0.25f, 1}},
      {"sprites/size/px_only.svg", {2, 1}, {0.5f, 0.5f}},   // the extension may be given
  };
  for (const Case& c : cases) {
    Sprite s = lib.Get(c.name);
    ASSERT_TRUE(s.valid()) << c.name;
    EXPECT_EQ(s.size(), c.size) << c.name;
    EXPECT_EQ(s.pivot(), c.pivot) << c.name;
  }
  // Bounds are relative to the pivot: a 1 x 1 sprite with pivot (0.5, 0) starts at x = -0.5 * 1
  // and y = 0, so it stands on its position.
  Rect b = lib.Get("sprites/feet").bounds();
  EXPECT_EQ(b.x, -0.5f);
  EXPECT_EQ(b.y, 0.0f);
}

TEST_F(LibraryTest, OneNameOnePictureAndTheShortFormIsTheSame) {
  Sprite a = lib.Get("sprites/red");
  EXPECT_EQ(lib.Get("sprites/red"), a);
  EXPECT_EQ(lib.Get("red"), a);  // as the art guide names sprites, without "sprites/"
  EXPECT_EQ(a.name(), "sprites/red");
  EXPECT_FALSE(lib.Get("sprites/blue") == a);
  // The path with ".." must be normalised before the lookup, or the same file would become a
  // second picture.
  EXPECT_EQ(lib.GetFile(Fixtures() + "/sprites/../sprites/red.svg"), a);
}

TEST_F(LibraryTest, AMissingOrBrokenPictureIsLoggedOnceAndDrawsNothing) {
  Sprite missing = lib.Get("sprites/nothing_here");
  EXPECT_FALSE(missing.valid());
  EXPECT_EQ(missing.size(), (Vec2{}));
  // An invalid sprite still carries the name that was asked for.
  EXPECT_EQ(missing.name(), "sprites/nothing_here");
  EXPECT_TRUE(Log::Contains("sprite \"sprites/nothing_here\" draws nothing"));
  EXPECT_TRUE(Log::Contains("nothing_here.svg: file not found"));
  // Emptied here so that a line from the second Get cannot hide behind the first one's.
  Log::ClearRecord();
  lib.Get("sprites/nothing_here");
  EXPECT_TRUE(Log::Record().empty()) << "logged again";

  Sprite broken = lib.Get("sprites/size/not_svg");
  EXPECT_FALSE(broken.valid());
  EXPECT_TRUE(Log::Contains("not_svg.svg: no <svg> element"));
}

TEST_F(LibraryTest, ABrokenPivotTableIsReportedWithItsLineAndSpritesUseTheirCentres) {
  TempDir dir;
  std::filesystem::create_directories(dir.path / "sprites");
  std::filesystem::copy_file(Fixtures() + "/sprites/feet.svg", dir.path / "sprites/feet.svg");
  std::ofstream(dir.path / "sprites/pivots.json") << "{\n  \"feet\": [0.5 0]\n}\n";
  SpriteLibrary other(dir.str());
  EXPECT_EQ(other.Get("sprites/feet").pivot(), (Vec2{0.5f, 0.5f}));
  EXPECT_TRUE(Log::Contains("pivots.json: line 2: expected ','")) << (Log::Record().empty() ? "" : Log::Record()[0]);
}

TEST_F(LibraryTest, PreloadAsksForAWholeFolderInNameOrder) {
  std::vector<Sprite> size = lib.Preload("sprites/size");
  // The unreadable not_svg is counted too: a preload returns a sprite for a file even when it
  // cannot be drawn.
  ASSERT_EQ(size.size(), 3u);
  EXPECT_EQ(size[0].name(), "sprites/size/not_svg");
  EXPECT_EQ(size[2].name(), "sprites/size/viewbox_only");
  for (std::size_t i = 0; i < lib.count(); ++i) EXPECT_TRUE(lib.needed(i)) << lib.at(i).name;
  // The generation must stay put when a preload finds its pictures already known.
  std::uint64_t g = lib.generation();
  lib.Preload("sprites/size");
  EXPECT_EQ(lib.generation(), g) << "nothing new was asked for";
  EXPECT_TRUE(lib.Preload("no/such/folder").empty());
  EXPECT_TRUE(Log::Contains("no folder"));
}

}  // namespace
