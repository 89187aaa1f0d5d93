// Reading valid maps: the fixtures are real Tiled files (open them in the editor to see
// what the tests expect).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tmx/TmxReader.h"

namespace engine::tmx {
namespace {

// GAME_SOURCE_DIR has to be defined by the build. Absolute fixture paths keep the tests
// independent of the working directory.
std::string FixtureDir() { return std::string(GAME_SOURCE_DIR) + "/tests/engine/tmx/fixtures"; }
std::string Fixture(const std::string& name) { return FixtureDir() + "/" + name; }

// EXPECT is used because the fatal ASSERT needs a function that returns void. After a failed load
// the test therefore goes on with whatever map there is, and the assertions on sizes and pointers
// in the tests have to stop it.
TmxMap LoadOrFail(const std::string& name) {
  TmxLoadResult r = LoadTmx(Fixture(name));
  EXPECT_TRUE(r.ok) << r.error;
  return r.map;
}

// Short names for writing raw cell values: a flag is or-ed onto the gid, so 2 | H is tile 2
// mirrored horizontally.
constexpr std::uint32_t H = TmxTileId::kFlippedHorizontallyFlag;
constexpr std::uint32_t V = TmxTileId::kFlippedVerticallyFlag;
constexpr std::uint32_t D = TmxTileId::kFlippedDiagonallyFlag;

// The "ground" layer every level_*.tmx fixture holds, as raw values.
const std::vector<std::uint32_t> kGround = {
    0, 0, 0,     0, 0,             0,  //
    0, 0, 5,     0, 7,             0,  //
    1, 2, 2 | H, 2, 2 | V,         3,  //
    4, 4, 4 | D, 4, 4 | H | V | D, 4,
};

class TileDataEncoding : public testing::TestWithParam<const char*> {};

// Runs once per fixture. Each is compared with the one table kGround, so if all pass, all
// encodings agree with each other as well.
TEST_P(TileDataEncoding, GivesTheSameCellsAsEveryOther) {
  const TmxMap map = LoadOrFail(GetParam());
  const TmxTileLayer* ground = map.FindTileLayer("ground");
  ASSERT_NE(ground, nullptr);
  ASSERT_EQ(ground->width, 6);
  ASSERT_EQ(ground->height, 4);
  // Must be fatal, as the loop indexes the layer by the table's size. Cells run row by row from
  // the top: column 2 of row 2 is index 2 * 6 + 2 = 14, which is 2 | H.
  ASSERT_EQ(ground->tiles.size(), kGround.size());
  for (std::size_t i = 0; i < kGround.size(); ++i) {
    EXPECT_EQ(ground->tiles[i], TmxTileId::FromRaw(kGround[i])) << "cell " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(AllEncodings, TileDataEncoding,
                         testing::Values("level_csv.tmx", "level_base64.tmx", "level_zlib.tmx",
                                         "level_gzip.tmx", "level_xml.tmx"),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so "level_"
                           // (6 characters) and ".tmx" (4) are cut off. "level_csv.tmx" has 13
                           // characters, and substr(6, 3) leaves "csv". A new fixture has to keep
                           // to this pattern.
                           std::string n = info.param;
                           return n.substr(6, n.size() - 10);
                         });

TEST(TmxTileId, SplitsTheThreeFlipFlagsFromTheGid) {
  struct Case {
    std::uint32_t raw;
    std::uint32_t gid;
    bool h, v, d;
  };
  // The last case fills all 29 bits below the flags, so a mask that is too narrow would lose part
  // of the gid.
  const Case cases[] = {
      {2, 2, false, false, false},
      {2 | H, 2, true, false, false},
      {2 | V, 2, false, true, false},
      {4 | D, 4, false, false, true},
      {4 | H | V | D, 4, true, true, true},
      {0x1FFFFFFF | H, 0x1FFFFFFF, true, false, false},
  };
  for (const Case& c : cases) {
    const TmxTileId id = TmxTileId::FromRaw(c.raw);
    EXPECT_EQ(id.gid, c.gid) << std::hex << c.raw;
    EXPECT_EQ(id.flippedHorizontally, c.h) << std::hex << c.raw;
    EXPECT_EQ(id.flippedVertically, c.v) << std::hex << c.raw;
    EXPECT_EQ(id.flippedDiagonally, c.d) << std::hex << c.raw;
    // Raw() must put the flags back where FromRaw found them, so that splitting a value loses
    // nothing.
    EXPECT_EQ(id.Raw(), c.raw);
  }
}

TEST(TmxMapReader, ReadsTheMapHeader) {
  const TmxMap map = LoadOrFail("level_csv.tmx");
  // A map loaded from disk is named by the whole path given to LoadTmx, not by the bare file name.
  EXPECT_EQ(map.name, Fixture("level_csv.tmx"));
  EXPECT_EQ(map.orientation, "orthogonal");
  EXPECT_EQ(map.renderOrder, "right-down");
  EXPECT_EQ(map.width, 6);
  EXPECT_EQ(map.height, 4);
  EXPECT_EQ(map.tileWidth, 64);
  EXPECT_EQ(map.tileHeight, 64);
  EXPECT_EQ(map.backgroundColor, "#87ceeb");
}

TEST(TmxMapReader, ExternalTileSetIsReadRelativeToTheMap) {
  const TmxMap map = LoadOrFail("level_csv.tmx");
  ASSERT_EQ(map.tilesets.size(), 2u);
  const TmxTileset& terrain = map.tilesets[0];
  EXPECT_EQ(terrain.name, "terrain");
  EXPECT_EQ(terrain.firstGid, 1u);
  // source keeps the text as the map writes it, while sourcePath is that text resolved against the
  // map's folder. The picture below has the same pair in source and path.
  EXPECT_EQ(terrain.source, "terrain.tsx");
  EXPECT_EQ(terrain.sourcePath, Fixture("terrain.tsx"));
  EXPECT_EQ(terrain.tileWidth, 64);
  EXPECT_EQ(terrain.tileHeight, 64);
  EXPECT_EQ(terrain.spacing, 2);
  EXPECT_EQ(terrain.margin, 1);
  EXPECT_EQ(terrain.tileCount, 4);
  EXPECT_EQ(terrain.columns, 2);
  EXPECT_FALSE(terrain.IsImageCollection());
  EXPECT_EQ(terrain.image.source, "terrain.png");
  EXPECT_EQ(terrain.image.path, Fixture("terrain.png"));
  // The numbers fit together: margin 1, tile 64, spacing 2, tile 64 and margin 1 again make 132
  // px, hence 2 columns and 2 rows.
  EXPECT_EQ(terrain.image.width, 132);
  EXPECT_EQ(terrain.image.height, 132);
  EXPECT_EQ(terrain.properties.Get("theme"), "grass");

  ASSERT_NE(terrain.FindTile(3), nullptr);
  EXPECT_EQ(terrain.FindTile(3)->properties.Get("solid"), "true");
  EXPECT_EQ(terrain.FindTile(0)->type, "ground");
  // Tile 2 is within the tile count of 4 but has no entry of its own in the file. FindTile gives
  // null for such a tile, so null does not mean that the id is invalid.
  EXPECT_EQ(terrain.FindTile(2), nullptr);
  ASSERT_EQ(terrain.FindTile(1)->animation.size(), 2u);
  // Frames name tiles by local id, not by gid, and may point to a tile without an entry, such as 2
  // here.
  EXPECT_EQ(terrain.FindTile(1)->animation[1].tileId, 2u);
  EXPECT_EQ(terrain.FindTile(1)->animation[1].durationMs, 300);
}

TEST(TmxMapReader, EmbeddedTileSetMatchesTheExternalOne) {
  const TmxMap embedded = LoadOrFail("embedded.tmx");
  const TmxMap external = LoadOrFail("level_csv.tmx");
  ASSERT_EQ(embedded.tilesets.size(), 1u);
  const TmxTileset& a = embedded.tilesets[0];
  const TmxTileset& b = external.tilesets[0];
  // An empty source is what tells an embedded set from an external one.
  EXPECT_TRUE(a.source.empty());
  EXPECT_TRUE(a.sourcePath.empty());
  // Both files lie in the same folder, so the picture resolves to one path whether it is relative
  // to the map or to the .tsx.
  EXPECT_EQ(a.image.path, b.image.path);
  EXPECT_EQ(a.tileCount, b.tileCount);
  EXPECT_EQ(a.columns, b.columns);
  EXPECT_EQ(a.FindTile(3)->properties.Get("solid"), "true");
  const TmxTileLayer& ground = embedded.tileLayers.at(0);
  // At takes the column first and then the row. Outside the layer it gives an empty cell, so
  // callers can look at neighbours without checking the bounds.
  EXPECT_EQ(ground.At(1, 1), TmxTileId::FromRaw(4 | H));
  EXPECT_TRUE(ground.At(2, 1).Empty());
  EXPECT_TRUE(ground.At(3, 0).Empty()) << "outside the layer";
}

TEST(TmxMapReader, ImageCollectionGivesEachTileItsOwnPicture) {
  const TmxMap map = LoadOrFail("level_csv.tmx");
  // The first set covers gids 1 to 4, so this one starts at 5.
  const TmxTileset& items = map.tilesets[1];
  EXPECT_EQ(items.name, "items");
  EXPECT_EQ(items.firstGid, 5u);
  EXPECT_TRUE(items.IsImageCollection());
  EXPECT_EQ(items.tileCount, 2);
  ASSERT_EQ(items.tiles.size(), 2u);
  EXPECT_EQ(items.tiles[0].image.path, Fixture("items/coin.png"));
  EXPECT_EQ(items.tiles[0].type, "coin");
  // The position in tiles is not the local id: ids may have gaps, and the second entry here has id
  // 2. Look tiles up by id rather than by index.
  EXPECT_EQ(items.tiles[1].id, 2u);
  EXPECT_EQ(items.tiles[1].image.source, "items/star.png");
  EXPECT_EQ(items.tiles[1].image.width, 64);
  EXPECT_EQ(items.tiles[1].image.height, 48);
  EXPECT_EQ(items.tiles[1].properties.Get("points"), "250");
}

// The local id is the gid less the first gid of its set: 7 - 5 = 2. Gid 6 would be local id 1,
// which the collection does not have, so it resolves to nothing instead of to a neighbour.
TEST(TmxMapReader, ResolvesGidsToTileSetAndLocalId) {
  const TmxMap map = LoadOrFail("level_csv.tmx");
  struct Case {
    std::uint32_t gid;
    bool found;
    std::size_t tileset;
    std::uint32_t local;
  };
  const Case cases[] = {
      {0, false, 0, 0},  // empty cell
      {1, true, 0, 0},   {4, true, 0, 3},  // first and last of the picture
      {5, true, 1, 0},   {6, false, 0, 0},  // a gap in the collection
      {7, true, 1, 2},   {8, false, 0, 0},  // past the last set
  };
  for (const Case& c : cases) {
    const auto r = map.ResolveGid(c.gid);
    ASSERT_EQ(r.has_value(), c.found) << "gid " << c.gid;
    // The tile set and local id columns mean nothing where no tile is expected.
    if (!r) continue;
    EXPECT_EQ(r->tilesetIndex, c.tileset) << "gid " << c.gid;
    // The result points into map.tilesets and does not own a copy, so it must not outlive the map.
    EXPECT_EQ(r->tileset, &map.tilesets[c.tileset]);
    EXPECT_EQ(r->localId, c.local) << "gid " << c.gid;
  }
}

TEST(TmxMapReader, SourceRectHonoursMarginAndSpacing) {
  const TmxMap map = LoadOrFail("level_csv.tmx");
  // SourceRect takes a local id. Id 3 in 2 columns is column 1, row 1, and both coordinates are 1
  // + 1 * (64 + 2) = 67.
  const TmxRect last = map.tilesets[0].SourceRect(3);
  EXPECT_FLOAT_EQ(last.x, 67.0f);
  EXPECT_FLOAT_EQ(last.y, 67.0f);
  EXPECT_FLOAT_EQ(last.width, 64.0f);
  const TmxRect first = map.tilesets[0].SourceRect(0);
  EXPECT_FLOAT_EQ(first.x, 1.0f);
  EXPECT_FLOAT_EQ(first.y, 1.0f);
  // In a collection the rectangle has the size of the tile's own picture, here 64 x 48, and not
  // that of a common grid.
  const TmxRect star = map.tilesets[1].SourceRect(2);
  EXPECT_FLOAT_EQ(star.width, 64.0f);
  EXPECT_FLOAT_EQ(star.height, 48.0f);
  // The ids of this set end at 3. The one after gives a rectangle of zero width, which callers can
  // test for.
  EXPECT_FLOAT_EQ(map.tilesets[0].SourceRect(4).width, 0.0f) << "not a tile";
}

// map.layers holds the drawing order across all kinds. Each entry carries a kind and an index into
// the vector for that kind, so the index alone says nothing. Groups have no entries of their own.
TEST(TmxMapReader, ListsLayersInDocumentOrderWithGroupsFlattened) {
  const TmxMap map = LoadOrFail("level_csv.tmx");
  using K = TmxLayerRef::Kind;
  const std::vector<std::pair<K, std::string>> expected = {
      {K::Image, "sky"},      {K::Tile, "ground"},     {K::Tile, "deco"},
      {K::Object, "coins"},   {K::Object, "player"},   {K::Object, "physics"},
      {K::Object, "enemies"}, {K::Object, "shapes"},
  };
  ASSERT_EQ(map.layers.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TmxLayerRef& ref = map.layers[i];
    EXPECT_EQ(ref.kind, expected[i].first) << i;
    // at() throws on a wrong index, so a broken reference fails the test instead of reading past
    // the vector.
    const std::string& name = ref.kind == K::Tile     ? map.tileLayers.at(ref.index).name
                              : ref.kind == K::Object ? map.objectGroups.at(ref.index).name
                                                      : map.imageLayers.at(ref.index).name;
    EXPECT_EQ(name, expected[i].second) << i;
  }
}

// As groups do not appear in map.layers, what they contribute has to be worked into the values of
// the layers inside them. Code that draws a layer can then use its offset, opacity and visibility
// directly.
TEST(TmxMapReader, LayersInsideAGroupTakeItsOffsetOpacityAndVisibility) {
  const TmxMap map = LoadOrFail("level_csv.tmx");
  const TmxTileLayer* deco = map.FindTileLayer("deco");
  ASSERT_NE(deco, nullptr);
  EXPECT_FLOAT_EQ(deco->offsetX, 10.0f);
  EXPECT_FLOAT_EQ(deco->offsetY, -4.0f);
  EXPECT_FLOAT_EQ(deco->opacity, 0.25f);
  EXPECT_TRUE(deco->visible);
  EXPECT_EQ(deco->At(1, 1).gid, 3u);
  const TmxObjectGroup* coins = map.FindObjectGroup("coins");
  ASSERT_NE(coins, nullptr);
  EXPECT_FALSE(coins->visible);
  EXPECT_FLOAT_EQ(coins->offsetX, 8.0f);
  EXPECT_EQ(coins->objects.size(), 2u);

  const TmxTileLayer* ground = map.FindTileLayer("ground");
  EXPECT_FLOAT_EQ(ground->opacity, 1.0f);
  EXPECT_FLOAT_EQ(ground->offsetX, 0.0f);
  EXPECT_EQ(ground->properties.Get("collide"), "true");

  const TmxImageLayer& sky = map.imageLayers.at(0);
  EXPECT_EQ(sky.image.path, Fixture("sky.png"));
  EXPECT_FLOAT_EQ(sky.parallaxX, 0.5f);
  EXPECT_TRUE(sky.repeatX);
  EXPECT_FALSE(sky.repeatY);
}

// The search covers object layers only, needs the exact name and gives null when there is no
// match, so callers have to check before using the result.
TEST(TmxMapReader, FindsObjectLayersByNameOrNothing) {
  const TmxMap map = LoadOrFail("level_csv.tmx");
  ASSERT_NE(map.FindObjectGroup("physics"), nullptr);
  EXPECT_EQ(map.FindObjectGroup("physics")->color, "#ff0000");
  EXPECT_EQ(map.FindObjectGroup("hidden_bonus_level"), nullptr);
  EXPECT_EQ(map.FindObjectGroup("ground"), nullptr) << "a tile layer is not an object layer";
  EXPECT_EQ(map.FindObjectGroup("Physics"), nullptr) << "names are case-sensitive";
}

TEST(TmxMapReader, KeepsObjectsInMapOrderWithRectanglesInTiles) {
  const TmxMap map = LoadOrFail("level_csv.tmx");
  const TmxObjectGroup& enemies = *map.FindObjectGroup("enemies");
  ASSERT_EQ(enemies.objects.size(), 2u);
  // File order, not id order.
  EXPECT_EQ(enemies.objects[0].id, 5);
  // Ids 5 and 4 stand in this order in the file, so sorting by id would be noticed here.
  EXPECT_EQ(enemies.objects[1].id, 4);
  EXPECT_EQ(enemies.objects[0].type, "Enemy") << "the class attribute of newer files";
  EXPECT_EQ(enemies.objects[1].type, "Enemy");
  EXPECT_EQ(enemies.objects[0].properties.Get("1"), "skeleton");
  EXPECT_EQ(enemies.objects[0].properties.Get("2"), "3");
  // Get does not tell an absent property from an empty one. Has or Find does.
  EXPECT_EQ(enemies.objects[1].properties.Get("2"), "") << "absent reads as empty";

  const TmxObject& snail = enemies.objects[1];
  EXPECT_EQ(snail.name, "snail");
  // TileRect divides pixels by the map's tile size of 64. A y of 96.5 px becomes about 1.508, so
  // fractions are kept and not rounded to whole tiles.
  const TmxRect r = map.TileRect(snail);
  EXPECT_FLOAT_EQ(r.x, 4.0f);
  EXPECT_FLOAT_EQ(r.y, 96.5f / 64.0f);
  EXPECT_FLOAT_EQ(r.width, 1.0f);
  EXPECT_FLOAT_EQ(r.height, 0.5f);

  const TmxObject& tilted = map.FindObjectGroup("physics")->objects[1];
  EXPECT_FLOAT_EQ(tilted.rotation, 15.0f);
  EXPECT_FLOAT_EQ(map.TileRect(tilted).y, 0.5f);
}

TEST(TmxMapReader, ReadsEveryObjectShape) {
  const TmxMap map = LoadOrFail("level_csv.tmx");
  const TmxObject& player = map.FindObjectGroup("player")->objects.at(0);
  EXPECT_EQ(player.shape, TmxObjectShape::Point);
  EXPECT_FLOAT_EQ(player.x, 128.0f);

  // Dereferenced without a check, as the fixture is known to hold this layer. The same goes for
  // the objects looked up by name below.
  const TmxObjectGroup& shapes = *map.FindObjectGroup("shapes");
  EXPECT_EQ(shapes.FindObject("bubble")->shape, TmxObjectShape::Ellipse);
  EXPECT_FLOAT_EQ(shapes.FindObject("bubble")->height, 24.0f);

  const TmxObject& roof = *shapes.FindObject("roof");
  EXPECT_EQ(roof.shape, TmxObjectShape::Polygon);
  ASSERT_EQ(roof.points.size(), 3u);
  EXPECT_FLOAT_EQ(roof.points[2].x, 32.0f);
  // Points can have negative coordinates, so they must not be read as unsigned or clamped to zero.
  EXPECT_FLOAT_EQ(roof.points[2].y, -48.0f);

  const TmxObject& wire = *shapes.FindObject("wire");
  EXPECT_EQ(wire.shape, TmxObjectShape::Polyline);
  ASSERT_EQ(wire.points.size(), 3u);
  EXPECT_FLOAT_EQ(wire.points[1].x, 32.5f);

  const TmxObject& sign = *shapes.FindObject("sign");
  EXPECT_EQ(sign.shape, TmxObjectShape::Text);
  EXPECT_EQ(sign.text, "Hello");

  // An object showing a tile has no shape of its own and counts as a rectangle. A tile gid other
  // than 0 tells it apart, and the flip flags are split off as they are for layer cells. Gid 7 is
  // local id 2 of the collection, the star.
  const TmxObject& star = *shapes.FindObject("star");
  EXPECT_EQ(star.shape, TmxObjectShape::Rectangle);
  EXPECT_EQ(star.tile.gid, 7u);
  EXPECT_TRUE(star.tile.flippedHorizontally);
  EXPECT_FALSE(star.tile.flippedVertically);

  EXPECT_EQ(map.FindObjectGroup("physics")->objects[0].shape, TmxObjectShape::Rectangle);
  EXPECT_FALSE(shapes.FindObject("hidden")->visible);
  EXPECT_TRUE(shapes.FindObject("roof")->visible);
}

TEST(TmxMapReader, ReadsPropertiesOfEveryTypeAsText) {
  const TmxMap map = LoadOrFail("level_csv.tmx");
  const TmxProperties& p = map.properties;
  struct Case {
    const char* name;
    const char* type;
    const char* value;
  };
  // Values stay text whatever their type, and type keeps the name of the declared kind, so
  // converting "300" or "-9.81" is left to the caller. The class property has an empty value,
  // because its content is in members.
  const Case cases[] = {
      {"title", "string", "Green Hills"},
      {"notes", "string", "First line\nsecond line"},
      {"time", "int", "300"},
      {"gravity", "float", "-9.81"},
      {"night", "bool", "false"},
      {"sky", "color", "#ff87ceeb"},
      {"music", "file", "music/world1.mid"},
      {"spawn", "object", "1"},
      {"camera", "class", ""},
  };
  for (const Case& c : cases) {
    const TmxProperty* prop = p.Find(c.name);
    ASSERT_NE(prop, nullptr) << c.name;
    EXPECT_EQ(prop->type, c.type) << c.name;
    EXPECT_EQ(prop->value, c.value) << c.name;
    EXPECT_EQ(p.Get(c.name), c.value) << c.name;
  }
  const TmxProperty& camera = *p.Find("camera");
  EXPECT_EQ(camera.propertyType, "CameraSettings");
  ASSERT_EQ(camera.members.size(), 2u);
  EXPECT_EQ(camera.members[0].name, "follow");
  EXPECT_EQ(camera.members[0].value, "true");
  EXPECT_EQ(camera.members[1].type, "float");
  EXPECT_EQ(camera.members[1].value, "5");
  // A missing property reads like an empty one, the same text that the class property "camera"
  // gives. Has separates the two.
  EXPECT_EQ(p.Get("missing"), "");
  EXPECT_FALSE(p.Has("missing"));
}

TEST(TmxMapReader, CountsTilesOfAPictureWhenTheFileDoesNotSay) {
  // Older files give no tilecount or columns: 132 px with margin 1 and spacing 2 holds 2.
  const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<map orientation="orthogonal" width="1" height="1" tilewidth="64" tileheight="64">
 <tileset firstgid="1" name="old" tilewidth="64" tileheight="64" spacing="2" margin="1">
  <image source="terrain.png" width="132" height="100"/>
 </tileset>
 <layer name="ground" width="1" height="1"><data encoding="csv">2</data></layer>
</map>
)";
  // The text comes from memory, but the folder is still passed, as references in the map are
  // resolved against it.
  const TmxLoadResult r = ParseTmx(text, FixtureDir(), "old.tmx");
  ASSERT_TRUE(r.ok) << r.error;
  // Across, tiles start at 1 and 67 and the second ends at 131, within 132. Down, a second row
  // would also end at 131, beyond the height of 100, so there is one row and 2 tiles in all.
  EXPECT_EQ(r.map.tilesets[0].columns, 2);
  EXPECT_EQ(r.map.tilesets[0].tileCount, 2);
  // Gid 3 would be local id 2, just past the counted tiles, so the computed count also bounds the
  // lookup.
  EXPECT_FALSE(r.map.ResolveGid(3).has_value());
}

TEST(TmxMapReader, CountsTilesFromThePictureItselfWhenNothingSaysItsSize) {
  // The oldest files give only the picture's name: its own header tells its size.
  const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" width="1" height="1" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="svg" tilewidth="32" tileheight="32">
  <image source="svg.svg"/>
 </tileset>
 <tileset firstgid="20" name="png" tilewidth="32" tileheight="32" margin="2">
  <image source="png.png"/>
 </tileset>
 <layer name="ground" width="1" height="1"><data encoding="csv">25</data></layer>
</map>
)";
  // The length is passed because the literal contains zero bytes, and without it the string would
  // end at the first one. No pixel data follows, so the size has to come from the header alone.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x44\0\0\0\x64\x08\x06\0\0\0", 29);  // 68 x 100
  // A reader fills contents and returns true, or sets error and returns false. The last branch
  // does the latter in one statement through the comma operator.
  auto reader = [&](const std::string& path, std::string& contents, std::string& error) {
    if (path == "maps/svg.svg") contents = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 96 64\"/>";
    else if (path == "maps/png.png") contents = png;
    else return error = "file not found", false;
    return true;
  };
  const TmxLoadResult r = ParseTmx(text, "maps", "oldest.tmx", reader);
  ASSERT_TRUE(r.ok) << r.error;
  // The viewBox of 96 x 64 holds 3 x 2 tiles of 32 px. Its size is also written back to the image,
  // as the width below shows.
  EXPECT_EQ(r.map.tilesets[0].tileCount, 6);
  EXPECT_EQ(r.map.tilesets[0].columns, 3);
  EXPECT_EQ(r.map.tilesets[0].image.width, 96);
  // With 6 tiles from gid 20 on, the 25 used in the layer is the last one of this set.
  EXPECT_EQ(r.map.tilesets[1].tileCount, 6) << "68 x 100 less a margin of 2 holds 2 x 3 tiles";
  EXPECT_EQ(r.map.tilesets[1].columns, 2);
}

TEST(TmxMapReader, TileObjectsKeepTheirFlipsAndTakeTheirTilesSize) {
  const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="4" height="4" tilewidth="16" tileheight="16">
 <tileset firstgid="1" name="t" tilewidth="16" tileheight="24" tilecount="4" columns="2" objectalignment="center">
  <image source="t.png" width="32" height="48"/>
 </tileset>
 <objectgroup id="1" name="o" offsetx="8" offsety="-4">
  <object id="1" gid="2147483650" x="32" y="48"/>
 </objectgroup>
</map>
)";
  const TmxLoadResult r = ParseTmx(text, "maps", "tiles.tmx");
  ASSERT_TRUE(r.ok) << r.error;
  const TmxObjectGroup& layer = r.map.objectGroups[0];
  const TmxObject& o = layer.objects[0];
  // The file's gid 2147483650 is 2^31 + 2: the top bit is the horizontal flip, and 2 is the tile.
  EXPECT_EQ(o.tile.gid, 2u);
  EXPECT_TRUE(o.tile.flippedHorizontally);
  EXPECT_FALSE(o.tile.flippedVertically);
  // The object states no size, so it takes the 16 x 24 of its tile set and not the map's 16 x 16.
  EXPECT_EQ(o.width, 16.0f);
  EXPECT_EQ(o.height, 24.0f);
  EXPECT_EQ(r.map.tilesets[0].objectAlignment, "center");
  // The layer's offset moves the object from (32, 48) to (40, 44). With the alignment "center"
  // half the size, 8 and 12, is taken off to reach the corner (32, 32). Dividing by the map's 16
  // px tiles gives (2, 2) and a size of 1 x 1.5.
  const TmxRect area = r.map.ObjectArea(layer, o);  // centred on (40, 44) px
  EXPECT_FLOAT_EQ(area.x, 2.0f);
  EXPECT_FLOAT_EQ(area.y, 2.0f);
  EXPECT_FLOAT_EQ(area.width, 1.0f);
  EXPECT_FLOAT_EQ(area.height, 1.5f);
}

TEST(TmxMapReader, UsesTheGivenReaderForExternalTileSets) {
  const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<map orientation="orthogonal" width="1" height="1" tilewidth="16" tileheight="16">
 <tileset firstgid="3" source="../sets/mem.tsx"/>
 <layer name="ground" width="1" height="1"><data encoding="csv">3</data></layer>
</map>
)";
  std::vector<std::string> asked;
  // Records each path asked for, so the test sees both how the path was built and how often the
  // reader was called.
  auto reader = [&](const std::string& path, std::string& contents, std::string&) {
    asked.push_back(path);
    contents = R"(<tileset name="mem" tilewidth="16" tileheight="16" tilecount="1" columns="1">
 <image source="img/mem.png" width="16" height="16"/></tileset>)";
    return true;
  };
  // The tile set is outside assets/maps, so "assets" has to be passed as a further folder that
  // references may lead to.
  const TmxLoadResult r = ParseTmx(text, "assets/maps", "mem.tmx", reader, {{"assets"}});
  ASSERT_TRUE(r.ok) << r.error;
  // The ".." is resolved before the reader is asked. The list has just one entry: the picture,
  // whose size is given, is not read.
  EXPECT_EQ(asked, std::vector<std::string>{"assets/sets/mem.tsx"});
  EXPECT_EQ(r.map.tilesets[0].firstGid, 3u);
  EXPECT_EQ(r.map.tilesets[0].image.path, "assets/sets/img/mem.png")
      << "pictures are relative to the .tsx, not to the map";
}

TEST(TmxMapReader, TileObjectsTakeTheirTilesClassAndProperties) {
  const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="4" height="4" tilewidth="16" tileheight="16">
 <tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="1" columns="0">
  <tile id="0" type="enemies">
   <properties><property name="1" value="snail"/><property name="2" value="x"/></properties>
   <image source="snail.svg" width="16" height="16"/>
  </tile>
 </tileset>
 <objectgroup id="1" name="enemies">
  <object id="1" gid="1" x="0" y="16"/>
  <object id="2" gid="1" type="mine" x="16" y="16"><properties><property name="2" value="own"/></properties></object>
  <object id="3" x="32" y="0" width="16" height="16"/>
 </objectgroup>
</map>
)";
  const TmxLoadResult r = ParseTmx(text, "maps", "tiles.tmx");
  ASSERT_TRUE(r.ok) << r.error;
  // Object 1 takes all from its tile, object 2 overrides some of it, and object 3 has no gid and
  // so no tile to take anything from.
  const auto& objects = r.map.objectGroups[0].objects;
  EXPECT_EQ(objects[0].type, "enemies");
  EXPECT_EQ(objects[0].properties.Get("1"), "snail");
  EXPECT_EQ(objects[0].properties.Get("2"), "x");
  EXPECT_EQ(objects[1].type, "mine") << "the object's own class wins";
  // Properties are merged name by name: having its own "2" does not cost the object the "1" of its
  // tile.
  EXPECT_EQ(objects[1].properties.Get("1"), "snail");
  EXPECT_EQ(objects[1].properties.Get("2"), "own") << "and its own properties";
  EXPECT_TRUE(objects[2].properties.Empty());
}

}  // namespace
}  // namespace engine::tmx
