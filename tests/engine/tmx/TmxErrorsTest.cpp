// Bad maps and tile sets: each gives a clear error naming the file (and the line where
// the fault is), never a crash, a hang or a huge allocation.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/tmx/TmxReader.h"

namespace engine::tmx {
namespace {

// Built from the source folder given at compile time, so the tests do not depend on the directory
// they are run from.
std::string FixtureDir() { return std::string(GAME_SOURCE_DIR) + "/tests/engine/tmx/fixtures"; }

// Line 1 is the XML declaration, line 2 the <map> element, `body` starts on line 3.
std::string Map(const std::string& body, const std::string& attrs = R"(width="2" height="2")") {
  // The caller's attributes replace the default size as a whole, so a case that passes its own
  // must give both width and height unless their absence is the fault it tests.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" " +
         attrs + " tilewidth=\"16\" tileheight=\"16\">\n" + body + "</map>\n";
}

// A 4-tile set: gids 1 to 4.
const std::string kTileset =
    R"( <tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="4" columns="2"><image source="t.png" width="32" height="32"/></tileset>)"
    "\n";

std::string Layer(const std::string& dataAttrs, const std::string& data,
                  const std::string& size = R"(width="2" height="2")") {
  return " <layer id=\"1\" name=\"ground\" " + size + ">\n  <data" + dataAttrs + ">" + data +
         "</data>\n </layer>\n";
}

// Encodes each three bytes as four characters and pads the rest with "=". The four bytes 01 00 00
// 00 of tile id 1 become "AQAA" for the first three and "AA==" for the last one.
std::string Base64(const std::string& bytes) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Adding to i instead of subtracting from the size keeps the test right for inputs shorter than
  // two bytes, where the unsigned subtraction would wrap.
  for (; i + 2 < bytes.size(); i += 3) {
    // The bytes go through an unsigned type first: a char may be signed, and a byte such as 0xFF
    // would otherwise fill the upper bits with ones.
    const auto n = (std::uint32_t(std::uint8_t(bytes[i])) << 16) |
                   (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8) | std::uint8_t(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += k[(n >> s) & 63];
  }
  // One byte is left over: its 8 bits need two characters, and two "=" complete the group of four.
  // Two left-over bytes need three characters and one "=".
  if (i + 1 == bytes.size()) {
    const auto n = std::uint32_t(std::uint8_t(bytes[i])) << 16;
    out += std::string{k[(n >> 18) & 63], k[(n >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    const auto n = (std::uint32_t(std::uint8_t(bytes[i])) << 16) |
                   (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8);
    out += std::string{k[(n >> 18) & 63], k[(n >> 12) & 63], k[(n >> 6) & 63], '='};
  }
  return out;
}

// Compresses in memory with zlib, in the gzip or the zlib wrapper, so that the table can hold
// well-formed data and then shorten it or declare it as the wrong format.
std::string Compress(const std::string& bytes, bool gzip) {
  z_stream zs{};
  // 15 is the largest window size, and zlib takes 16 more as the request for a gzip wrapper, hence
  // 31.
  deflateInit2(&zs, 9, Z_DEFLATED, gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives an upper limit for the output, so the single deflate call with Z_FINISH has
  // room to complete and no loop is needed.
  std::string out(deflateBound(&zs, bytes.size()), '\0');
  // The const_cast is there because zlib's input pointer may be declared non-const; deflate does
  // not write to its input.
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = static_cast<uInt>(bytes.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  // Cuts the buffer from the upper limit down to the bytes produced. Left-over zeros would
  // otherwise follow the compressed data.
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// Writes each tile id as four bytes, lowest first, the order TMX uses for binary tile data. Id 5
// becomes 05 00 00 00, so a 2 x 2 layer takes 16 bytes.
std::string Cells(const std::vector<std::uint32_t>& gids) {
  std::string out;
  for (std::uint32_t g : gids) {
    for (int b = 0; b < 4; ++b) out += static_cast<char>((g >> (8 * b)) & 0xFF);
  }
  return out;
}

// One row of the table: the map text, the files it may refer to and the message it must give. The
// label becomes part of a test name, so it must be unique and consist of letters, digits and
// underscores.
struct BadInput {
  const char* label;
  std::string text;
  std::map<std::string, std::string> files;  // what the tile set reader can serve
  std::string error;                          // expected to appear in the message
};

// Test discovery appends the printed parameter to each test's name: print the label, not
// the bytes (which hold addresses that differ from build to build).
void PrintTo(const BadInput& in, std::ostream* os) { *os << in.label; }

// Opens and closes the given number of groups on a single line, innermost empty. It is called with
// 64 and 65 to test both sides of the depth limit.
std::string Nested(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<group>";
    close += "</group>";
  }
  return open + close + "\n";
}

// The ids 1 to 4 for a 2 x 2 layer, correctly compressed. The baseline test loads it as it is,
// while the table declares it as gzip to provoke an error.
const std::string kZlibGood = Base64(Compress(Cells({1, 2, 3, 4}), false));

// Builds the table of faulty maps. A row normally starts from the good builders above and changes
// one thing. Paths in the files column begin with "maps/" because the test passes "maps" as the
// map's folder, against which references are resolved. Where the expected text begins with
// "bad.tmx:N", the row also fixes the line number that must be reported.
std::vector<BadInput> BadInputs() {
  // The leading space in this and the next three strings separates the attributes from the "<data"
  // they are appended to.
  const std::string csv = R"( encoding="csv")";
  const std::string b64 = R"( encoding="base64")";
  const std::string zlib = R"( encoding="base64" compression="zlib")";
  const std::string gzip = R"( encoding="base64" compression="gzip")";
  const std::string tsxHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  const std::string extSet = " <tileset firstgid=\"1\" source=\"sets/ext.tsx\"/>\n";
  // Several numbers sit just past a limit. 4097 x 1024 is 4195328 tiles, 1024 more than the
  // 4194304 allowed. 4294967296 is 2^32, one more than 32 bits can hold. 2147483657 is 2^31 + 9:
  // the top bit is a flip flag, so the message must name tile 9. Messages about unreadable ids
  // count tiles from 1, so "x" in "1,x,3,4" is at tile 2, while columns and rows count from 0, so
  // the 5 in "1,5,0,0" is at column 1, row 0.
  return {
      // The document itself.
      {"empty", "", {}, "bad.tmx: file is empty"},
      {"not_xml", "<map orientation=\"orthogonal\"\n<<", {}, "bad.tmx:2: not a valid XML document"},
      {"wrong_root", "<tileset/>", {}, "bad.tmx:1: root element is <tileset>, expected <map>"},
      {"json_map", "\n  { \"type\": \"map\", \"version\": \"1.8\", \"layers\": [] }", {}, "bad.tmx: only .tmx maps are read"},
      {"json_tileset", Map(" <tileset firstgid=\"1\" source=\"sets/ext.tsj\"/>\n"),
       {{"maps/sets/ext.tsj", "{ \"type\": \"tileset\", \"tilecount\": 4 }"}},
       "in tile set \"sets/ext.tsj\": maps/sets/ext.tsj: only .tsx tile sets are read"},
      // The map element.
      {"missing_attribute",
       "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"2\" height=\"2\" "
       "tileheight=\"16\"/>",
       {},
       "bad.tmx:2: <map> lacks required attribute \"tilewidth\""},
      {"missing_orientation", "<map width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"/>",
       {}, "<map> lacks required attribute \"orientation\""},
      {"not_a_number", Map("", R"(width="ten" height="2")"), {},
       "bad.tmx:2: <map> attribute width=\"ten\" is not a whole number"},
      {"negative_size", Map("", R"(width="-3" height="2")"), {},
       "<map> attribute width=\"-3\" is out of range (1 to 4194304)"},
      {"isometric",
       "<map orientation=\"isometric\" width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"/>",
       {}, "map orientation \"isometric\" is not supported (only orthogonal maps are)"},
      {"infinite", Map("", R"(width="2" height="2" infinite="1")"), {},
       "infinite maps are not supported"},
      {"huge_map", Map("", R"(width="4097" height="1024")"), {},
       "bad.tmx:2: map size 4097 x 1024 tiles is over the limit of 4194304 tiles"},
      {"huge_layer", Map(kTileset + Layer(csv, "0", R"(width="100000" height="100000")")), {},
       "bad.tmx:4: the map declares more tiles in its tile layers than the 4194304 a map may have"},
      // Tile data.
      {"no_data", Map(" <layer name=\"ground\" width=\"2\" height=\"2\"/>\n"), {},
       "bad.tmx:3: <layer name=\"ground\"> has no <data>"},
      {"unknown_encoding", Map(kTileset + Layer(R"( encoding="hex")", "00")), {},
       "bad.tmx:5: <layer name=\"ground\">: unknown tile data encoding \"hex\""},
      {"zstd", Map(kTileset + Layer(R"( encoding="base64" compression="zstd")", "KLUv/QBYAQAA")), {},
       "tile data compression \"zstd\" is not supported"},
      {"unknown_compression", Map(kTileset + Layer(R"( encoding="base64" compression="lzma")", "AA==")),
       {}, "unknown tile data compression \"lzma\""},
      {"csv_compressed", Map(kTileset + Layer(R"( encoding="csv" compression="zlib")", "1,2,3,4")),
       {}, "compression \"zlib\" needs base64 encoding, not csv"},
      {"csv_short", Map(kTileset + Layer(csv, "1,2,3")), {},
       "bad.tmx:5: <layer name=\"ground\">: tile data has 3 tiles, expected 4 (2 x 2)"},
      {"csv_long", Map(kTileset + Layer(csv, "1,2,3,4,1,2")), {},
       "tile data has 6 tiles, expected 4 (2 x 2)"},
      {"csv_empty", Map(kTileset + Layer(csv, "\n")), {}, "tile data has 0 tiles, expected 4"},
      {"csv_not_a_number", Map(kTileset + Layer(csv, "1,x,3,4")), {},
       "tile data: \"x\" at tile 2 is not a tile id"},
      {"csv_over_32_bits", Map(kTileset + Layer(csv, "1,2,3,4294967296")), {},
       "\"4294967296\" at tile 4 is not a tile id"},
      {"base64_short", Map(kTileset + Layer(b64, Base64(Cells({1, 2, 3})))), {},
       "tile data has 3 tiles, expected 4 (2 x 2)"},
      {"base64_long", Map(kTileset + Layer(b64, Base64(Cells({1, 2, 3, 4, 1, 2, 3})))), {},
       "tile data has more than 4 tiles, expected 4 (2 x 2)"},
      {"base64_odd_bytes", Map(kTileset + Layer(b64, Base64(Cells({1, 2, 3, 4}).substr(0, 15)))), {},
       "tile data has 15 bytes, expected 16"},
      {"base64_bad_character", Map(kTileset + Layer(b64, "AAAA*AAA")), {},
       "tile data is not valid base64 (unexpected \"*\" at character 5)"},
      {"zlib_corrupt", Map(kTileset + Layer(zlib, Base64("not zlib at all"))), {},
       "zlib-compressed tile data is corrupt"},
      {"zlib_truncated",
       Map(kTileset + Layer(zlib, Base64(Compress(Cells({1, 2, 3, 4}), false).substr(0, 6)))), {},
       "zlib-compressed tile data is truncated"},
      {"zlib_too_short", Map(kTileset + Layer(zlib, Base64(Compress(Cells({1, 2}), false)))), {},
       "tile data has 2 tiles, expected 4 (2 x 2)"},
      // 8 MiB of zeros for a 2 x 2 layer: stopped after 17 bytes, not inflated whole.
      {"zlib_bomb",
       Map(kTileset + Layer(zlib, Base64(Compress(std::string(8 << 20, '\0'), false)))), {},
       "zlib-compressed tile data is longer than 16 bytes"},
      {"gzip_given_zlib", Map(kTileset + Layer(gzip, kZlibGood)), {},
       "gzip-compressed tile data is corrupt"},
      {"xml_tiles_short",
       Map(kTileset + Layer("", "<tile gid=\"1\"/><tile/><tile gid=\"2\"/>")), {},
       "<layer name=\"ground\">: tile data has 3 tiles, expected 4 (2 x 2)"},
      {"xml_tiles_long", Map(kTileset + Layer("", std::string(5, ' ') + "<tile/><tile/><tile/><tile/><tile/>")),
       {}, "tile data has 5 tiles, expected 4"},
      {"chunks", Map(kTileset + Layer(csv, "<chunk x=\"0\" y=\"0\" width=\"2\" height=\"2\">1,2,3,4</chunk>")),
       {}, "tile data in chunks (an infinite map) is not supported"},
      // Tile ids against the tile sets.
      {"gid_beyond_tilesets", Map(kTileset + Layer(csv, "1,5,0,0")), {},
       "bad.tmx:5: <layer name=\"ground\">: tile id 5 at column 1, row 0 is beyond every tile set"},
      {"flipped_gid_beyond_tilesets", Map(kTileset + Layer(csv, "0,0,0,2147483657")), {},
       "tile id 9 at column 1, row 1 is beyond every tile set"},
      {"gid_without_tilesets", Map(Layer(csv, "0,0,1,0")), {},
       "tile id 1 at column 0, row 1 is beyond every tile set (the map has no tile sets)"},
      {"object_gid_beyond_tilesets",
       Map(kTileset + " <objectgroup name=\"o\">\n  <object id=\"3\" gid=\"40\"/>\n </objectgroup>\n"),
       {}, "bad.tmx:5: <object id=\"3\">: tile id 40 is beyond every tile set"},
      // Tile sets.
      {"tileset_without_firstgid", Map(" <tileset name=\"t\" tilewidth=\"16\" tileheight=\"16\"/>\n"),
       {}, "bad.tmx:3: <tileset name=\"t\"> lacks required attribute \"firstgid\""},
      {"same_firstgid", Map(kTileset + " <tileset firstgid=\"1\" name=\"u\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"1\"/>\n"),
       {}, "bad.tmx:4: tile sets \"t\" and \"u\" both start at gid 1"},
      {"tileset_cannot_count",
       Map(" <tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\"><image source=\"t.png\"/></tileset>\n"),
       {}, "<tileset name=\"t\"> lacks \"tilecount\", and its image gives no size to count the tiles from "
           "(\"t.png\": file not found)"},
      {"tileset_picture_unreadable",
       Map(" <tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\"><image source=\"t.png\"/></tileset>\n"),
       {{"maps/t.png", "GIF89a"}}, "(\"t.png\": only PNG and SVG pictures give their size)"},
      {"tile_described_twice",
       Map(" <tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"0\"><tile id=\"2\"/><tile id=\"2\"/></tileset>\n"),
       {}, "<tileset name=\"t\"> describes tile 2 twice"},
      {"animation_beyond_tileset",
       Map(" <tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" columns=\"2\"><image source=\"t.png\"/>"
           "<tile id=\"1\"><animation><frame tileid=\"9\" duration=\"100\"/></animation></tile></tileset>\n"),
       {}, "animation of tile 1 in <tileset name=\"t\"> shows tile 9, which the tile set does not hold"},
      {"external_missing", Map(extSet + Layer(csv, "0,0,0,0")), {},
       "bad.tmx:3: tile set \"sets/ext.tsx\" cannot be read: file not found (maps/sets/ext.tsx)"},
      {"external_not_xml", Map(extSet + Layer(csv, "0,0,0,0")), {{"maps/sets/ext.tsx", "\n\n<tileset"}},
       "bad.tmx:3: in tile set \"sets/ext.tsx\": maps/sets/ext.tsx:3: not a valid XML document"},
      {"external_wrong_root", Map(extSet + Layer(csv, "0,0,0,0")), {{"maps/sets/ext.tsx", "<map/>"}},
       "maps/sets/ext.tsx:1: is not a tile set (its root element is not <tileset>)"},
      {"external_missing_attribute", Map(extSet + Layer(csv, "0,0,0,0")),
       {{"maps/sets/ext.tsx", tsxHead + "<tileset name=\"ext\" tilewidth=\"16\" tilecount=\"1\"/>"}},
       "maps/sets/ext.tsx:2: <tileset name=\"ext\"> lacks required attribute \"tileheight\""},
      {"external_refers_to_another", Map(extSet + Layer(csv, "0,0,0,0")),
       {{"maps/sets/ext.tsx", tsxHead + "<tileset firstgid=\"1\" source=\"other.tsx\"/>"}},
       "maps/sets/ext.tsx:2: a tile set file cannot refer to another tile set (source=\"other.tsx\")"},
      {"external_bad_image", Map(extSet + Layer(csv, "0,0,0,0")),
       {{"maps/sets/ext.tsx", tsxHead + "<tileset name=\"ext\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"1\">\n <image width=\"16\"/>\n</tileset>"}},
       "maps/sets/ext.tsx:3: <image> lacks required attribute \"source\""},
      // Layers, objects and properties.
      {"bad_visible", Map(" <objectgroup name=\"o\" visible=\"maybe\"/>\n"), {},
       "<objectgroup name=\"o\"> attribute visible=\"maybe\" is not 0 or 1"},
      {"bad_float", Map(" <objectgroup name=\"o\">\n  <object id=\"1\" x=\"1.5.2\"/>\n </objectgroup>\n"), {},
       "bad.tmx:4: <object id=\"1\"> attribute x=\"1.5.2\" is not a number"},
      {"nan_float", Map(" <objectgroup name=\"o\">\n  <object id=\"1\" y=\"nan\"/>\n </objectgroup>\n"), {},
       "<object id=\"1\"> attribute y=\"nan\" is not a number"},
      {"property_without_name",
       Map(" <properties>\n  <property value=\"x\"/>\n </properties>\n"), {},
       "bad.tmx:4: <property> lacks required attribute \"name\""},
      {"object_template",
       Map(" <objectgroup name=\"o\">\n  <object id=\"1\" template=\"coin.tx\"/>\n </objectgroup>\n"), {},
       "<object id=\"1\"> uses the object template \"coin.tx\"; object templates are not supported"},
      {"bad_polygon",
       Map(" <objectgroup name=\"o\">\n  <object id=\"1\"><polygon points=\"0,0 1;2\"/></object>\n </objectgroup>\n"),
       {}, "bad.tmx:4: <polygon> point \"1;2\" is not an x,y pair"},
      {"groups_too_deep", Map(Nested(65)), {}, "layer groups nested more than 64 deep"},
  };
}

// Runs the test below once for each row of the table.
class BadMap : public testing::TestWithParam<BadInput> {};

// Parses the row's text with a reader that serves the row's own files, so no disk is touched, then
// checks the failure, the file name, the message and that the result is empty.
TEST_P(BadMap, GivesItsErrorNamingTheFile) {
  const BadInput& in = GetParam();
  // Stands in for the disk: it looks the path up in the row's files and hands over a copy. It
  // captures by reference, which is fine because it is used just during the ParseTmx call below.
  auto reader = [&](const std::string& path, std::string& contents, std::string& error) {
    auto it = in.files.find(path);
    if (it == in.files.end()) {
      // This text ends up inside the parser's own message, and the rows for a missing tile set or
      // picture expect it there.
      error = "file not found";
      return false;
    }
    contents = it->second;
    return true;
  };
  const TmxLoadResult r = ParseTmx(in.text, "maps", "bad.tmx", reader);
  ASSERT_FALSE(r.ok);
  // The message must begin with the map's name, even when the fault lies in an external tile set.
  // The search is pinned to position 0, so a later mention does not count.
  EXPECT_EQ(r.error.rfind("bad.tmx", 0), 0u) << r.error;
  // A substring search, because many rows give just the part of the message that matters to them.
  EXPECT_NE(r.error.find(in.error), std::string::npos)
      << "expected: " << in.error << "\n     got: " << r.error;
  EXPECT_TRUE(r.map.layers.empty() && r.map.tilesets.empty()) << "no half-read map";
}

// Names each test after its row's label, so a failure shows which fault it was without counting
// rows.
INSTANTIATE_TEST_SUITE_P(Table, BadMap, testing::ValuesIn(BadInputs()),
                         [](const auto& info) { return std::string(info.param.label); });

// Guards the table against passing for the wrong reason: if a builder itself made a bad map, rows
// could fail with an error that has nothing to do with their fault.
TEST(BadMapBaseline, TheTableMapsAreValidOnceFixed) {
  // The table's builders make good maps when the fault is left out, so each case fails
  // for its own fault only.
  const TmxLoadResult csv = ParseTmx(Map(kTileset + Layer(R"( encoding="csv")", "1,2,3,4")), "maps", "ok.tmx");
  EXPECT_TRUE(csv.ok) << csv.error;
  const TmxLoadResult zlib =
      ParseTmx(Map(kTileset + Layer(R"( encoding="base64" compression="zlib")", kZlibGood)), "maps", "ok.tmx");
  // Has to stop the test on failure, because a refused map has no layers and the next line reads
  // the first one.
  ASSERT_TRUE(zlib.ok) << zlib.error;
  // Column 1, row 1 is the last cell of the 2 x 2 layer, index 1 * 2 + 1 = 3, so it holds the
  // fourth id. Getting 4 shows that all 16 bytes were decoded in order.
  EXPECT_EQ(zlib.map.tileLayers[0].At(1, 1).gid, 4u);
  // 64 groups are the deepest nesting accepted; the table's row with 65 is refused.
  const TmxLoadResult groups = ParseTmx(Map(Nested(64)), "maps", "ok.tmx");
  EXPECT_TRUE(groups.ok) << groups.error;
}

// Unlike the table, the tests from here on use LoadTmx, which reads real files. They compare the
// whole message, so the path must appear exactly as the caller gave it.
TEST(LoadTmxFromDisk, NamesTheMissingMap) {
  const std::string path = FixtureDir() + "/no_such_level.tmx";
  const TmxLoadResult r = LoadTmx(path);
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.error, path + ": cannot be read: file not found");
}

// A folder exists and may even be opened like a file, so it needs a message of its own instead of
// "file not found".
TEST(LoadTmxFromDisk, RefusesAFolder) {
  const TmxLoadResult r = LoadTmx(FixtureDir());
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.error, FixtureDir() + ": cannot be read: it is a folder, not a file");
}

// The message must hold both ends of the broken reference: the map with the line that refers to
// the tile set, and the path that was tried. That path is the map's folder joined with the source
// as written, so someone can see where the file was expected.
TEST(LoadTmxFromDisk, NamesTheMapAndTheMissingTileSet) {
  const std::string path = FixtureDir() + "/missing_tileset.tmx";
  const TmxLoadResult r = LoadTmx(path);
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.error, path + ":3: tile set \"gone/nowhere.tsx\" cannot be read: file not found (" +
                         FixtureDir() + "/gone/nowhere.tsx)");
}

}  // namespace
}  // namespace engine::tmx
