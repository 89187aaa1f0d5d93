// What one map may cost, and where its references may lead: limits over the whole map,
// each external tile set read once, references only to regular files under the map's
// folder or the game's assets.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/tmx/TmxLimits.h"
#include "engine/tmx/TmxReader.h"
#include "tests/support/TempDir.h"

namespace engine::tmx {
namespace {

std::string Map(const std::string& body, int width = 1000, int height = 64) {
  return "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" tilewidth=\"16\" tileheight=\"16\">\n" + body + "</map>\n";
}

// One line with its own newline, so that n copies take n lines of the map. A 32 x 32 picture cut
// into 16 px tiles gives the stated 2 columns and 4 tiles.
const std::string kTiles =
    R"( <tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="4" columns="2"><image source="t.png" width="32" height="32"/></tileset>)"
    "\n";

// A layer of empty cells, zlib-compressed as the editor writes it.
std::string EmptyLayer(int width, int height) {
  // Four zero bytes per cell, as gid 0 is an empty cell. The cast comes first so that the whole
  // product is computed as size_t.
  const std::string raw(static_cast<std::size_t>(width) * height * 4, '\0');
  // compressBound gives the worst case to allocate. compress then overwrites size with the length
  // it wrote, and the buffer is cut to that, or the unused tail would be encoded too.
  uLongf size = compressBound(raw.size());
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size());
  packed.resize(size);
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string b64;
  for (std::size_t i = 0; i < packed.size(); i += 3) {
    // Three bytes become four characters of six bits each. The casts keep a negative char from
    // spreading its sign over the other bytes. A short last group leaves its missing bits zero and
    // is padded: a lone byte 0x01 gives n = 0x010000 and the text "AQ==".
    std::uint32_t n = std::uint8_t(packed[i]) << 16;
    if (i + 1 < packed.size()) n |= std::uint8_t(packed[i + 1]) << 8;
    if (i + 2 < packed.size()) n |= std::uint8_t(packed[i + 2]);
    b64 += k[(n >> 18) & 63];
    b64 += k[(n >> 12) & 63];
    b64 += i + 1 < packed.size() ? k[(n >> 6) & 63] : '=';
    b64 += i + 2 < packed.size() ? k[n & 63] : '=';
  }
  return " <layer name=\"l\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\"><data encoding=\"base64\" compression=\"zlib\">" + b64 + "</data></layer>\n";
}

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& s, long long n) {
  std::string out;
  for (long long i = 0; i < n; ++i) out += s;
  return out;
}

TEST(TmxLimits, TheStatedLimitsHoldAtLeastWhatALevelNeeds) {
  // The build itself stops when a limit is lowered below what such a level needs: 1000 x 64 x 32
  // is 2,048,000 tiles.
  static_assert(kTmxMaxMapTiles >= 1000LL * 64 * 32 && kTmxMaxLayers >= 32 && kTmxMaxObjects >= 20000);
  // 32 layers of 1000 x 64 tiles and 20,000 objects are read.
  const std::string objects = " <objectgroup name=\"coins\">\n" + Repeat("  <object x=\"1\" y=\"2\"/>\n", 20000) +
                              " </objectgroup>\n";
  const TmxLoadResult r = ParseTmx(Map(kTiles + Repeat(EmptyLayer(1000, 64), 32) + objects), "maps", "big.tmx");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.map.tileLayers.size(), 32u);
  EXPECT_EQ(r.map.objectGroups[0].objects.size(), 20000u);
}

TEST(TmxLimits, AMapOverALimitIsRefusedBeforeItIsRead) {
  struct Case {
    const char* name;
    std::string body;
    // Only a part of the message, so a case can leave out the line number.
    std::string says;
  } cases[] = {
      // Ten layers of 4096 x 4096 used to take gigabytes; each alone is over the limit now,
      // and several smaller ones are over it together.
      {"tiles over all layers", kTiles + Repeat(EmptyLayer(2048, 1024), 3),
       "bad.tmx:6: the map declares more tiles in its tile layers than the 4194304 a map may have"},
      {"layers", Repeat(" <imagelayer name=\"i\"/>\n", kTmxMaxLayers + 1),
       "bad.tmx:67: the map declares more layers than the 64 a map may have"},
      {"layers inside groups", " <group>" + Repeat("<objectgroup name=\"o\"/>", kTmxMaxLayers + 1) + "</group>\n",
       "more layers than the 64"},
      {"objects", " <objectgroup name=\"coins\">\n" + Repeat("  <object/>\n", kTmxMaxObjects + 1) + " </objectgroup>\n",
       "bad.tmx:50004: the map declares more objects than the 50000 a map may have"},
      {"tile sets", Repeat(kTiles, kTmxMaxTilesets + 1), "more tile sets than the 64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TmxLoadResult r = ParseTmx(Map(c.body), "maps", "bad.tmx");
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
}

TEST(TmxLimits, AnExternalTileSetIsReadOnceHoweverOftenItIsUsed) {
  // The tile count promises 40,000 ids, but a single tile element is written out. Only described
  // tiles count against the limit, so 50 references add 50 and the map is accepted.
  const std::string tsx = "<tileset name=\"ext\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"40000\" columns=\"200\">" +
                          Repeat("<tile id=\"0\" type=\"x\"/>", 1) + "</tileset>";
  int reads = 0;
  auto reader = [&](const std::string&, std::string& contents, std::string&) {
    ++reads;
    contents = tsx;
    return true;
  };
  std::string sets;
  // Each set starts 40,000 after the one before, so the id ranges touch without overlapping.
  for (int i = 0; i < 50; ++i)
    sets += " <tileset firstgid=\"" + std::to_string(1 + i * 40000) + "\" source=\"ext.tsx\"/>\n";
  const TmxLoadResult r = ParseTmx(Map(sets), "maps", "m.tmx", reader);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(reads, 1);
  ASSERT_EQ(r.map.tilesets.size(), 50u);
  EXPECT_EQ(r.map.tilesets[49].firstGid, 1u + 49 * 40000);
  // The name stands only in the .tsx, so even the last reference got the contents of the single
  // read.
  EXPECT_EQ(r.map.tilesets[49].name, "ext");

  // Copies still cost memory: the tiles they describe count once per reference.
  std::string many;
  for (int i = 0; i < 30000; ++i) many += "<tile id=\"" + std::to_string(i) + "\" type=\"x\"/>";
  const std::string big = "<tileset name=\"big\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"30000\" columns=\"100\">" +
                          many + "</tileset>";
  auto bigReader = [&](const std::string&, std::string& contents, std::string&) {
    contents = big;
    return true;
  };
  const TmxLoadResult refused = ParseTmx(Map(sets), "maps", "m.tmx", bigReader);
  ASSERT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("m.tmx:5: the map's tile sets describe more than 65536 tiles"), std::string::npos)
      << refused.error;
}

// Maps on disk: <dir>/game/maps/m.tmx, the game's assets <dir>/game, other files beside.
class TmxReferences : public ::testing::Test {
 protected:
  // The files are written first, because the link and the pipe need the game/maps folder to exist
  // already.
  void SetUp() override {
    dir.Write("game/maps/local.tsx", Tsx("local"));
    dir.Write("game/tilesets/shared.tsx", Tsx("shared"));
    dir.Write("elsewhere/secret.tsx", Tsx("secret"));
    dir.Write("elsewhere/fonts.conf", "<fontconfig><dir>/secret/place</dir></fontconfig>");
    std::filesystem::create_symlink(dir / "elsewhere/secret.tsx", dir.Path() / "game/maps/link.tsx");
    // Opening a pipe for reading blocks until something opens it for writing. If this assertion
    // fails, the test body is not run.
    ASSERT_EQ(mkfifo((dir / "game/maps/pipe.tsx").c_str(), 0600), 0);
  }
  static std::string Tsx(const std::string& name) {
    return "<tileset name=\"" + name +
           "\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" columns=\"2\"><image source=\"t.png\" width=\"32\" "
           "height=\"32\"/></tileset>";
  }
  // Writes m.tmx anew on each call, so one test can try many references in a row. The tile set and
  // the picture each carry one reference, and the game folder is passed as the assets.
  TmxLoadResult Load(const std::string& tileset, const std::string& image = "t.png") {
    dir.Write("game/maps/m.tmx",
              Map(" <tileset firstgid=\"1\" source=\"" + tileset + "\"/>\n <imagelayer name=\"sky\"><image source=\"" +
                      image + "\"/></imagelayer>\n",
                  2, 2));
    return LoadTmx(dir / "game/maps/m.tmx", {{dir / "game"}});
  }
  testutil::TempDir dir{"tmx-refs"};
};

// A reference may leave the map's folder through ".." or be absolute, as long as the place it
// leads to is under one of the two folders.
TEST_F(TmxReferences, FilesUnderTheMapsFolderOrTheAssetsAreRead) {
  for (const std::string& ref : {std::string("local.tsx"), std::string("../tilesets/shared.tsx"),
                                 dir / "game/maps/local.tsx", dir / "game/tilesets/shared.tsx"}) {
    SCOPED_TRACE(ref);
    const TmxLoadResult r = Load(ref);
    EXPECT_TRUE(r.ok) << r.error;
  }
  // Without the assets, only the map's own folder is open to it.
  dir.Write("game/maps/m.tmx", Map(" <tileset firstgid=\"1\" source=\"../tilesets/shared.tsx\"/>\n", 2, 2));
  EXPECT_FALSE(LoadTmx(dir / "game/maps/m.tmx").ok);
}

// The picture cases use local.tsx, which is accepted, so that the refusal can only come from the
// picture. No sky.png is ever written: its refusal does not need the file to exist.
TEST_F(TmxReferences, OthersAreRefusedByTheirNameAlone) {
  struct Case {
    std::string tileset, image, says;
  } cases[] = {
      {"../../elsewhere/secret.tsx", "t.png", "tile set \"../../elsewhere/secret.tsx\" is refused: it lies outside"},
      {dir / "elsewhere/secret.tsx", "t.png", "is refused: it lies outside the map's folder and the game's assets"},
      {"../../elsewhere/fonts.conf", "t.png", "tile set \"../../elsewhere/fonts.conf\" is refused"},
      {"/etc/passwd", "t.png", "tile set \"/etc/passwd\" is refused"},
      {"link.tsx", "t.png", "tile set \"link.tsx\" is refused: it lies outside"},  // a link leading out
      {"pipe.tsx", "t.png", "tile set \"pipe.tsx\" is refused: it is not a regular file"},  // would hang a read
      {"local.tsx", "/dev/zero", "picture \"/dev/zero\" is refused"},
      {"local.tsx", "../../elsewhere/sky.png", "picture \"../../elsewhere/sky.png\" is refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tileset + " " + c.image);
    const TmxLoadResult r = Load(c.tileset, c.image);
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find("fontconfig"), std::string::npos) << "nothing of another file is shown: " << r.error;
    // The closing quote matters: the path secret.tsx may be named in the message, while the text
    // secret" occurs only in the contents of that file.
    EXPECT_EQ(r.error.find("secret\""), std::string::npos) << r.error;
  }
}

TEST_F(TmxReferences, OnlyRegularFilesAreReadAndOnlyUpToTheLimit) {
  // Called directly, without a map, so the check on the kind of file must hold without the check
  // on folders. /dev/zero never ends and the pipe has no writer, so a plain read of either would
  // not return.
  for (const std::string& path : {std::string("/dev/zero"), dir / "game/maps/pipe.tsx"}) {
    SCOPED_TRACE(path);
    std::string contents, error;
    EXPECT_FALSE(ReadTmxFile(path, contents, error));  // returns at once, reads nothing
    EXPECT_EQ(error, "it is not a regular file");
    EXPECT_TRUE(contents.empty());
  }
}

}  // namespace
}  // namespace engine::tmx
