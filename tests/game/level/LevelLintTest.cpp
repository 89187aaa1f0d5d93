/*
 * Exercises the level lint at three depths: map files on disk through LintLevel, maps written out
 * as strings through ParseTmx and LintMapObjects, and the game binary run with --lint. Small
 * builders paste TMX text together, LintCase rows pair that text with a piece of the expected
 * message, and ExpectLint parses, lints and compares. The expected messages quote object ids, rows
 * and columns, so they depend on the numbers given to the builders, and a change in a builder's
 * layout shows up in them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/tmx/TmxReader.h"
#include "game/level/LevelLint.h"
#include "tests/support/GameRun.h"

namespace {

// These strings are initialised in the order they stand here, so kSource has to come before the
// two built from it.
const std::string kSource = GAME_SOURCE_DIR;
const std::string kAssets = kSource + "/assets";
const std::string kLintMaps = kSource + "/tests/game/maps/lint";

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// A plain substring search, so a case quotes just the telling part of a message. An empty `part`
// would match the first line there is, which is why ExpectLint handles an empty expectation before
// it gets here.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The levels as they land: every map in assets/maps, read when the test runs.
TEST(LevelLint, EveryLevelMapPasses) {
  std::vector<std::filesystem::path> maps;
  for (const auto& e : std::filesystem::directory_iterator(kAssets + "/maps"))
    if (e.path().extension() == ".tmx") maps.push_back(e.path());
  // directory_iterator gives no fixed order; sorting keeps the printed reports in the same order
  // on each machine.
  std::sort(maps.begin(), maps.end());
  // With no maps the loop below would run zero times and the test would pass having checked
  // nothing.
  ASSERT_FALSE(maps.empty());
  for (const auto& m : maps) {
    LevelLintReport r = LintLevel(m.string(), kAssets, kAssets + "/maps/replays");
    std::printf("%s", FormatLintReport(r).c_str());
    // EXPECT and not ASSERT, so one failing level does not hide the reports of the levels after
    // it.
    EXPECT_TRUE(r.ok()) << FormatLintReport(r);
    EXPECT_TRUE(r.built) << m;
    EXPECT_GT(r.maxScore, 0) << m;
  }
}

// A misspelt layer or kind is a fault of the map, not something to drop quietly.
TEST(LevelLint, FixturesWithMisspeltWordsAreCaught) {
  struct Case {
    const char* file;
    const char* names;
  } cases[] = {
      {"misspelt_layer.tmx", "object layer \"coin\" is not one the game reads"},
      {"misspelt_enemy.tmx", "layer \"enemies\", object 7: enemy kind \"snial\" is not one"},
  };
  for (const Case& c : cases) {
    LevelLintReport r = LintLevel(kLintMaps + "/" + c.file, kAssets, "");
    // Exactly one error: the misspelt word must be reported, and must not set off further
    // complaints about the same object or layer.
    EXPECT_EQ(r.errors.size(), 1u) << c.file << "\n" << Joined(r.errors);
    EXPECT_TRUE(AnyContains(r.errors, c.names)) << c.file << "\n" << Joined(r.errors);
  }
}

// A flat map with a player, a finish and the given object layers.
std::string Map(const std::string& layers, bool player = true, bool finish = true) {
  // The map is 40 by 16 tiles of 64 pixels. The ground starts at y 896, which is row 14 (896 /
  // 64), and fills the two bottom rows. Ids 1 to 3 are taken here, so the cases number their own
  // objects from 10.
  std::string s =
      "<map version=\"1.10\" orientation=\"orthogonal\" width=\"40\" height=\"16\" tilewidth=\"64\" "
      "tileheight=\"64\">\n"
      "<objectgroup name=\"physics\"><object id=\"1\" x=\"0\" y=\"896\" width=\"2560\" height=\"128\"/></objectgroup>\n";
  // Column 2, row 13: the object's lower edge is at 832 + 64 = 896, right on the ground's top.
  if (player) s += "<objectgroup name=\"player\"><object id=\"2\" x=\"128\" y=\"832\" width=\"64\" height=\"64\"/></objectgroup>\n";
  if (finish) s += "<objectgroup name=\"finish\"><object id=\"3\" x=\"1600\" y=\"128\" width=\"64\" height=\"64\"/></objectgroup>\n";
  return s + layers + "</map>\n";
}

// Takes tile coordinates and writes pixels: Object(10, 5) gives x 320 and y 768. The default row
// 12 is one above the row that stands on the ground, so anything that needs a floor has to pass
// its own row.
std::string Object(int id, int tileX, const std::string& props = "", int tileY = 12) {
  std::string s = "<object id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(tileX * 64) + "\" y=\"" +
                  std::to_string(tileY * 64) + "\" width=\"64\" height=\"64\"";
  if (props.empty()) return s + "/>";
  return s + "><properties>" + props + "</properties></object>";
}

// Name and value are pasted in unescaped, so they must not hold quotes, ampersands or angle
// brackets, or the text stops being valid XML.
std::string Prop(const char* name, const char* value) {
  return std::string("<property name=\"") + name + "\" value=\"" + value + "\"/>";
}

std::string Layer(const char* name, const std::string& objects) {
  return std::string("<objectgroup name=\"") + name + "\">" + objects + "</objectgroup>\n";
}

// A hidden bonus area starting at column 30, with the pipe into it as object 21 at column 10. The
// two flags leave out one half of the way back each: without `exitPipe` the area has no way out,
// without `spawn` the exit has no place to return to.
std::string Bonus(bool exitPipe, bool spawn) {
  std::string o = Object(20, 30, Prop("1", "isHiddenBonus") + Prop("2", "under"), 0) +
                  Object(21, 10, Prop("1", "enter")) + Object(22, 31, Prop("1", "fall"), 2);
  if (exitPipe) o += Object(23, 38, Prop("1", "exit"));
  if (spawn) o += Object(24, 12, Prop("1", "spawn"));
  return Layer("hidden_bonus_level", o);
}

/// A map written out in the test and what the lint must say of it.
struct LintCase {
  const char* what;
  std::string tmx;
  const char* error;  // empty: the map passes
};

/// The lint passes the map, or names the fault (as its only one when `alone`).
void ExpectLint(const LintCase& c, bool alone) {
  // A parse failure means the case's own text is malformed, not that the lint found something.
  // ASSERT leaves just this helper, so the caller's loop goes on to the next case.
  auto r = engine::tmx::ParseTmx(c.tmx, kLintMaps, "case.tmx");
  ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
  std::vector<std::string> errors = LintMapObjects(r.map);
  if (std::string(c.error).empty()) {
    EXPECT_TRUE(errors.empty()) << c.what << "\n" << Joined(errors);
    return;
  }
  // Used where one situation must give one message; the other callers accept further errors beside
  // the expected one.
  if (alone) {
    EXPECT_EQ(errors.size(), 1u) << c.what << "\n" << Joined(errors);
  }
  EXPECT_TRUE(AnyContains(errors, c.error)) << c.what << ": wanted \"" << c.error << "\", got\n" << Joined(errors);
}

TEST(LevelLint, MapObjectCases) {
  // Positions sit on the limits. Columns run 0 to 39, so a coin at 40 starts at x 2560, exactly
  // the right edge, and is outside. A checkpoint at row 13 has its foot at row 14, the ground; at
  // row 12 its foot is at row 13, where nothing has its top; at row 8 its foot meets the block at
  // row 9.
  const LintCase cases[] = {
      {"a plain level", Map(Layer("coins", Object(10, 5))), ""},
      {"no player", Map("", false), "no player"},
      {"no finish", Map("", true, false), "no way to end the level"},
      {"a boss instead of a finish",
       Map(Layer("enemies", Object(10, 20, Prop("1", "skeleton") + Prop("2", "3"))), true, false), ""},
      {"a boss number out of range", Map(Layer("enemies", Object(10, 20, Prop("1", "skeleton") + Prop("2", "9")))),
       "boss number \"9\" is not 1 to 8"},
      {"a coin beyond the right edge", Map(Layer("coins", Object(10, 40))), "object 10: lies outside the map"},
      {"a coin above the top", Map(Layer("coins", Object(10, 5, "", -1))), "object 10: lies outside the map"},
      {"a property no one reads", Map(Layer("coins", Object(10, 5, Prop("kind", "gold")))),
       "property \"kind\" is not read on this layer (it reads none)"},
      {"a misspelt prize", Map(Layer("bonus_blocks", Object(10, 5, Prop("1", "coins"), 9))),
       "prize \"coins\" is not a prize"},
      {"a brick without a picture set", Map(Layer("destroyable_blocks", Object(10, 5, Prop("2", "coin"), 9))),
       "picture set \"\" is not a decimal integer"},
      {"a misspelt bonus role", Map(Layer("hidden_bonus_level", Object(10, 5, Prop("1", "entry")))),
       "role \"entry\" is not one"},
      {"a bonus area with its way out", Map(Bonus(true, true)), ""},
      {"a pipe into a bonus area with no way out", Map(Bonus(false, true)), "object 21 (a pipe): leads into the bonus area, which has no way out"},
      {"an exit pipe with nowhere to come back to", Map(Bonus(true, false)), "has no \"spawn\""},
      {"a balloon and no bonus area", Map(Layer("bonus_blocks", Object(10, 5, Prop("1", "baloon"), 9))),
       "(a balloon): leads into a bonus area, but the map has none"},
      {"a checkpoint on the ground", Map(Layer("checkpoint", Object(10, 5, "", 13))), ""},
      {"a checkpoint a row over the ground", Map(Layer("checkpoint", Object(10, 5, "", 12))),
       "object 10: stands in the air: nothing solid (ground or a block) has its top at row 13"},
      {"a checkpoint on a block", Map(Layer("bonus_blocks", Object(11, 5, Prop("1", "coin"), 9)) +
                                      Layer("checkpoint", Object(10, 5, "", 8))), ""},
  };
  for (const LintCase& c : cases) ExpectLint(c, false);
}

// A level 60 wide whose ground's top is at y -6 (row 14), with a player, a finish, the
// physics rectangles given in tiles (x, top row, width, height) and the given layers.
std::string PocketMap(const std::vector<std::array<int, 4>>& solids, const std::string& layers = "") {
  std::string s =
      "<map version=\"1.10\" orientation=\"orthogonal\" width=\"60\" height=\"16\" tilewidth=\"64\" "
      "tileheight=\"64\">\n<objectgroup name=\"physics\">";
  // Ids follow the order of `solids` from 1, so with the ground given first and the ledge second
  // the ledge is "object 2" in the expected message.
  int id = 1;
  for (const auto& r : solids)
    s += "<object id=\"" + std::to_string(id++) + "\" x=\"" + std::to_string(r[0] * 64) + "\" y=\"" +
         std::to_string(r[1] * 64) + "\" width=\"" + std::to_string(r[2] * 64) + "\" height=\"" +
         std::to_string(r[3] * 64) + "\"/>";
  // Ids 50 and 51 are used here; extra layers number their objects from 60 so that ids stay
  // unique.
  s += "</objectgroup>\n" + Layer("player", Object(50, 2, "", 13)) + Layer("finish", Object(51, 56, "", 2));
  return s + layers + "</map>\n";
}

// The wall behind the player trails half a view (13.8) behind the furthest x he reached.
// A ledge too high to jump (9 over the ground at 30..40) with its trampoline a few tiles
// back: from its far end (and a running hop out and back) the wall comes up to the ledge's
// foot, and a player dropping off its left edge is shut in with the trampoline behind it.
TEST(LevelLint, PocketsBeforeLedgesTooHighToJump) {
  const std::array<int, 4> ground{0, 14, 60, 2};
  // Its top is row 5, so it stands 14 - 5 = 9 tiles over the ground. From its far end at 40 the
  // wall is at 40 - 13.8 = 26.2, already inside the trampoline's tile at 26, before the hop adds
  // more.
  const std::array<int, 4> ledge{30, 5, 10, 9};
  const std::string trampoline = Layer("trampoline", Object(60, 26, "", 13));
  // The first case is the trap itself, and the following ones each change one thing that gives the
  // player a way on, such as a ledge 7 high instead of 9 or a step 4 high at its foot. The last
  // two measure the hop: standing at the narrow wall's end, 32, leaves the wall behind him at
  // 18.2, so the hop alone decides that a trampoline at 26 is lost and one at 28 is not.
  const LintCase cases[] = {
      {"a trampoline a few tiles before the ledge", PocketMap({ground, ledge}, trampoline),
       "layer \"physics\", object 2: the ledge at x 30 to 40"},
      {"a second trampoline against the ledge",
       PocketMap({ground, ledge}, Layer("trampoline", Object(60, 26, "", 13) + Object(61, 29, "", 13))), ""},
      {"a ledge a held jump gets onto", PocketMap({ground, {30, 7, 10, 7}}, trampoline), ""},
      {"a pit at the ledge's foot", PocketMap({{0, 14, 28, 2}, {30, 14, 30, 2}, ledge}, trampoline), ""},
      {"a step he can climb against it", PocketMap({ground, ledge, {28, 10, 2, 4}}, trampoline), ""},
      {"a lift over the strip", PocketMap({ground, ledge}, trampoline + Layer("platform_vertical", Object(62, 27, "", 12))),
       ""},
      {"spikes on the strip", PocketMap({ground, ledge}, trampoline + Layer("trap", Object(62, 29, "", 13))), ""},
      {"a high ledge the ground goes on under", PocketMap({ground, {30, 2, 10, 3}}, trampoline), ""},
      {"a narrow wall: the wall behind him stays short of the trampoline at 28",
       PocketMap({ground, {30, 5, 2, 9}}, Layer("trampoline", Object(60, 28, "", 13))), ""},
      {"a narrow wall, its trampoline further back: a hop off it and back brings the wall past it",
       PocketMap({ground, {30, 5, 2, 9}}, trampoline), "the ledge at x 30 to 32"},
  };
  // The pocket must be the only fault, so a ledge reported twice, or a flaw elsewhere in
  // PocketMap, fails the case too.
  for (const LintCase& c : cases) ExpectLint(c, true);
}

// The designer's command: the level's maxScore on success, the faults and exit code 1 otherwise.
TEST(LevelLint, CommandChecksOneMap) {
  testutil::RunResult good = testutil::RunGameKeepingStderr("--lint " + kAssets + "/maps/level01.tmx");
  EXPECT_EQ(good.exitCode, 0) << good.out << good.err;
  EXPECT_NE(good.out.find("level01.tmx: ok, maxScore "), std::string::npos) << good.out;

  // The good map goes first and two faulty ones follow: a single fault sets the exit code for the
  // whole run, yet the good map still gets its line on stdout while the faults go to stderr.
  testutil::RunResult bad = testutil::RunGameKeepingStderr("--lint " + kAssets + "/maps/level01.tmx " + kLintMaps +
                                                          "/misspelt_enemy.tmx " + kLintMaps + "/pocket.tmx");
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.out.find("level01.tmx: ok"), std::string::npos) << "every map named is checked";
  EXPECT_NE(bad.err.find("enemy kind \"snial\" is not one"), std::string::npos) << bad.err;
  // The same ledge as in the pocket cases, here read from a file, so the message also begins with
  // the map's name.
  EXPECT_NE(bad.err.find("pocket.tmx, layer \"physics\", object 2: the ledge at x 30 to 40"), std::string::npos)
      << bad.err;
  EXPECT_NE(bad.err.find("no replay"), std::string::npos) << bad.err;
}

}  // namespace
