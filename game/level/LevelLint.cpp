/*
 * Checks a map in two passes: first its objects against the tables of MapVocabulary, then a real
 * build by MapLoader in a temporary scene. The Linter walks the layers once, reporting faults
 * visible in a single object and gathering players, solid areas, checkpoints and bonus-area ways;
 * questions about the whole map are answered from these after the walk. Errors are plain strings
 * kept in the order found, and finding one does not stop the walk. LintLevel ends early only when
 * the map cannot be read; otherwise it goes on to the build and the search for the replay.
 * FormatLintReport turns the result into text.
 */
#include "game/level/LevelLint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/ParseInteger.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tmx/TmxReader.h"
#include "game/level/LevelPockets.h"
#include "game/level/LevelTemplates.h"
#include "game/level/MapLoader.h"
#include "game/level/MapVocabulary.h"
#include "game/state/GameManager.h"

using engine::tmx::TmxMap;
using engine::tmx::TmxObject;
using engine::tmx::TmxObjectGroup;
using engine::tmx::TmxRect;

namespace {

// Only the file name is kept, so messages stay short; a map without a name is called "map".
std::string MapName(const TmxMap& map) {
  return map.name.empty() ? std::string("map") : std::filesystem::path(map.name).filename().string();
}

// Starts a message about one object, for example: level01.tmx, layer "enemies", object 7 "guard".
// The last part is left out when the object has no name.
std::string Where(const TmxMap& map, const TmxObjectGroup& g, const TmxObject& o) {
  std::string out = MapName(map) + ", layer \"" + g.name + "\", object " + std::to_string(o.id);
  if (!o.name.empty()) out += " \"" + o.name + "\"";
  return out;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// `name` picks the text to quote from an item, so the same helper serves lists of plain strings
// and tables of structs. The comma goes in only once `out` holds something, so none leads or
// trails.
template <class List, class Name>
std::string OneOf(const List& list, Name name) {
  std::string out;
  for (const auto& item : list) out += (out.empty() ? "" : ", ") + Quoted(name(item));
  return out;
}

// Only the parser's Ok counts; its other outcomes all mean no, and the parsed number is dropped.
bool IsDecimal(const std::string& s) {
  int v = 0;
  return engine::ParseInteger(s, v) == engine::IntegerParse::Ok;
}

/// The ways into and out of the bonus area the map has.
struct BonusWays {
  // Kept as message beginnings rather than a count, so that Bonus() can name each entry that leads
  // nowhere.
  std::vector<std::string> entries;  ///< where each entry is (pipes and balloons)
  float area = -1;                   ///< x of the last "isHiddenBonus", -1 when none
  int arrivals = 0, exitPipes = 0, spawns = 0, cloudsExits = 0, cloudsFinishes = 0;
};

// Meant for one Run(): the gathered members are not cleared, and the errors are moved out at the
// end. It keeps a reference to the map and pointers into it, so the map must outlive it and stay
// unchanged.
class Linter {
 public:
  explicit Linter(const TmxMap& map) : map_(map) {}

  std::vector<std::string> Run() {
    bool hasEnd = false;
    int players = 0;
    for (const TmxObjectGroup& g : map_.objectGroups) {
      if (!MapVocabulary::IsLayer(g.name)) {
        Error(MapName(map_) + ": object layer " + Quoted(g.name) + " is not one the game reads, so its " +
              std::to_string(g.objects.size()) + " object(s) would be left out (the layers are " +
              OneOf(MapVocabulary::Layers(), [](std::string_view s) { return s; }) + ")");
        // One error covers the whole layer; its objects get no further checks and count neither as
        // players nor as an end.
        continue;
      }
      for (const TmxObject& o : g.objects) {
        // A class that is not itself a layer name passes here; only one naming a different known
        // layer shows that the object was put in the wrong place.
        if (o.type != g.name && MapVocabulary::IsLayer(o.type))
          Error(Where(map_, g, o) + ": is a " + Quoted(o.type) + " object (its class), placed on layer " +
                Quoted(g.name));
        Inside(g, o);
        Properties(g, o);
        Values(g, o, hasEnd);
      }
      // Solids and checkpoints may come in any layer order, so they are only collected here and
      // compared in Standing() after the loop.
      Footing(g);
      // Summed over groups, so two "player" layers with one object each are reported as two
      // players.
      if (g.name == "player") players += static_cast<int>(g.objects.size());
      if (g.name == "finish" && !g.objects.empty()) hasEnd = true;
    }
    if (players == 0) Error(MapName(map_) + ": no player (an object on the \"player\" layer)");
    if (players > 1)
      Error(MapName(map_) + ": " + std::to_string(players) +
            " objects on the \"player\" layer; only the first one becomes the player");
    if (!hasEnd) Error(MapName(map_) + ": no way to end the level (an object on the \"finish\" layer, or a boss)");
    Bonus();
    Standing();
    for (std::string& pocket : FindPockets(map_)) Error(std::move(pocket));
    return std::move(errors_);
  }

 private:
  void Error(std::string e) { errors_.push_back(std::move(e)); }

  // Areas are in tiles, and the slack of a thousandth forgives rounding. On a map 20 wide, an
  // object at x 19.5 and 1 wide ends at 20.5 and is reported; one ending at 20.0005 passes.
  void Inside(const TmxObjectGroup& g, const TmxObject& o) {
    TmxRect r = map_.ObjectArea(g, o);
    constexpr float kSlack = 1e-3f;
    if (r.x < -kSlack || r.y < -kSlack || r.x + r.width > map_.width + kSlack ||
        r.y + r.height > map_.height + kSlack) {
      char area[128];
      std::snprintf(area, sizeof area, "(%g, %g, %g x %g)", r.x, r.y, r.width, r.height);
      Error(Where(map_, g, o) + ": lies outside the map " + area + " tiles, the map is " +
            std::to_string(map_.width) + " x " + std::to_string(map_.height));
    }
  }

  void Properties(const TmxObjectGroup& g, const TmxObject& o) {
    for (const auto& p : o.properties.items) {
      bool read = false;
      std::string reads;
      // The whole table is scanned even after a match, because `reads` also collects what this
      // layer does read, for the error message.
      for (const MapVocabulary::LayerProperty& lp : MapVocabulary::Properties()) {
        if (lp.layer != g.name) continue;
        if (lp.name == p.name) read = true;
        reads += (reads.empty() ? "" : ", ") + Quoted(lp.name) + " (" + std::string(lp.meaning) + ")";
      }
      if (!read)
        Error(Where(map_, g, o) + ": property " + Quoted(p.name) + " is not read on this layer (" +
              (reads.empty() ? std::string("it reads none") : "it reads " + reads) + ")");
    }
  }

  /// Gathers what a checkpoint can stand on (the ground and the blocks) and the checkpoints.
  void Footing(const TmxObjectGroup& g) {
    // A "platform_horizontal" object is not in this list, so a checkpoint with nothing but such a
    // platform under it is reported as standing in the air.
    static constexpr std::string_view kSolid[] = {"physics", "bonus_blocks", "destroyable_blocks", "hidden_blocks",
                                                  "stand_destroy_blocks"};
    const bool solid = std::find(std::begin(kSolid), std::end(kSolid), g.name) != std::end(kSolid);
    for (const TmxObject& o : g.objects) {
      if (solid) solids_.push_back(map_.ObjectArea(g, o));
      if (g.name == "checkpoint") checkpoints_.push_back({&g, &o});
    }
  }

  /// A checkpoint stands on the floor of its tile: drawn in the air it floats, and the
  /// player who restarts there drops from it.
  void Standing() {
    constexpr float kSlack = 1e-3f;
    for (auto [g, o] : checkpoints_) {
      TmxRect c = map_.ObjectArea(*g, *o);
      // y grows downward, so the foot is y plus height. A checkpoint at x 3, y 9, 1 x 1, has its
      // foot at 10 and its middle at 3.5; ground with its top at 10 spanning x 0 to 5 carries it.
      // Only the middle needs support, so a side may overhang an edge.
      const float foot = c.y + c.height, middle = c.x + c.width / 2;
      bool stands = std::any_of(solids_.begin(), solids_.end(), [&](const TmxRect& r) {
        return std::abs(r.y - foot) < kSlack && r.x - kSlack <= middle && middle <= r.x + r.width + kSlack;
      });
      if (!stands) {
        char row[32];
        std::snprintf(row, sizeof row, "%g", foot);
        Error(Where(map_, *g, *o) + ": stands in the air: nothing solid (ground or a block) has its top at row " + row +
              ", under the checkpoint's foot");
      }
    }
  }

  // Checks a block's prize name. A balloon is also a way into the bonus area, so it is recorded as
  // an entry for Bonus(); a block that may be empty passes without a prize.
  void Prize(const TmxObjectGroup& g, const TmxObject& o, const char* property, bool mayBeEmpty) {
    const std::string& v = o.properties.Get(property);
    if (v.empty() && mayBeEmpty) return;
    if (const MapVocabulary::Prize* prize = MapVocabulary::FindPrize(v)) {
      if (prize->type == Enums::BonusType::Baloon) bonus_.entries.push_back(Where(map_, g, o) + " (a balloon)");
      return;
    }
    Error(Where(map_, g, o) + ": " + (v.empty() ? "no prize" : "prize " + Quoted(v) + " is not a prize") +
          " (property " + Quoted(property) + " is one of " +
          OneOf(MapVocabulary::Prizes(), [](const MapVocabulary::Prize& p) { return p.name; }) + ")");
  }

  // `hasEnd` is only ever set to true here, by a boss with a known number, so a finish found on an
  // earlier layer is kept.
  void Values(const TmxObjectGroup& g, const TmxObject& o, bool& hasEnd) {
    const std::string& one = o.properties.Get("1");
    const std::string& two = o.properties.Get("2");
    const std::string& layer = g.name;
    if (layer == "enemies") {
      if (one == MapVocabulary::kBossKind) {
        if (MapVocabulary::BossTemplate(two)) hasEnd = true;
        else
          Error(Where(map_, g, o) + ": boss number " + Quoted(two) + " is not 1 to " +
                std::to_string(MapVocabulary::kBossCount) + " (property \"2\")");
      } else if (!MapVocabulary::FindEnemyKind(one)) {
        // The branches exclude each other, so an unknown kind gives this error alone, without a
        // second one about property "2".
        Error(Where(map_, g, o) + ": " + (one.empty() ? "no enemy kind" : "enemy kind " + Quoted(one) + " is not one") +
              " (property \"1\" is one of " +
              OneOf(MapVocabulary::EnemyKinds(), [](const MapVocabulary::EnemyKind& k) { return k.name; }) + ", or " +
              Quoted(MapVocabulary::kBossKind) + " for a boss)");
      } else if (o.properties.Has("2")) {
        Error(Where(map_, g, o) + ": property \"2\" (the boss number) is read only for " +
              Quoted(MapVocabulary::kBossKind));
      }
    } else if (layer == "bonus_blocks" || layer == "hidden_blocks") {
      Prize(g, o, "1", false);
    } else if (layer == "destroyable_blocks") {
      if (!IsDecimal(one))
        Error(Where(map_, g, o) + ": picture set " + Quoted(one) +
              " is not a decimal integer (property \"1\"); the game skips the brick");
      // Checked even when the picture set is wrong, so both faults of a brick show in one run.
      Prize(g, o, "2", true);
    } else if (layer == "platform_horizontal") {
      if (!IsDecimal(one))
        Error(Where(map_, g, o) + ": travel distance " + Quoted(one) +
              " is not a decimal integer (property \"1\"); the game skips the platform");
    } else if (layer == "hidden_bonus_level") {
      BonusRole(g, o, one, two);
    }
  }

  void BonusRole(const TmxObjectGroup& g, const TmxObject& o, const std::string& role, const std::string& kind) {
    if (!MapVocabulary::IsBonusRole(role)) {
      Error(Where(map_, g, o) + ": " + (role.empty() ? "no bonus-area role" : "role " + Quoted(role) + " is not one") +
            " (property \"1\" is one of " + OneOf(MapVocabulary::BonusRoles(), [](std::string_view s) { return s; }) +
            ")");
      // An object with an unknown role counts as no way in or out, so Bonus() may report the
      // missing way as well.
      return;
    }
    if (role == "isHiddenBonus") {
      // Set before the kind is checked: an area with a bad kind still exists, and its entries are
      // not also reported as leading to no area.
      bonus_.area = map_.ObjectArea(g, o).x;
      if (!MapVocabulary::FindBonusKind(kind))
        Error(Where(map_, g, o) + ": bonus-area kind " + Quoted(kind) + " is not one (property \"2\" is one of " +
              OneOf(MapVocabulary::BonusKinds(), [](const MapVocabulary::BonusKind& k) { return k.name; }) + ")");
    } else if (o.properties.Has("2")) {
      Error(Where(map_, g, o) + ": property \"2\" (the bonus-area kind) is read only for \"isHiddenBonus\"");
    }
    // Tallies the role for Bonus(). Both "fall" and "clouds_enter" serve as an arrival, while the
    // two exits are counted apart because each needs its own partner.
    if (role == "enter") bonus_.entries.push_back(Where(map_, g, o) + " (a pipe)");
    else if (role == "fall" || role == "clouds_enter") ++bonus_.arrivals;
    else if (role == "exit") ++bonus_.exitPipes;
    else if (role == "spawn") ++bonus_.spawns;
    else if (role == "clouds_exit") ++bonus_.cloudsExits;
    else if (role == "clouds_finish") ++bonus_.cloudsFinishes;
  }

  void Bonus() {
    const BonusWays& b = bonus_;
    // A way out needs both halves of the same pair: an "exit" with only a "clouds_finish" makes
    // neither. With one entry, that map gets two errors, one for the entry without a way out and
    // one for the exit without a "spawn".
    const bool pipeOut = b.exitPipes > 0 && b.spawns > 0;
    const bool cloudsOut = b.cloudsExits > 0 && b.cloudsFinishes > 0;
    for (const std::string& entry : b.entries) {
      if (b.area < 0)
        Error(entry + ": leads into a bonus area, but the map has none (a \"hidden_bonus_level\" object with role "
                      "\"isHiddenBonus\")");
      if (b.arrivals == 0)
        Error(entry + ": leads into the bonus area, but nothing says where the player arrives (role \"fall\" or "
                      "\"clouds_enter\")");
      if (!pipeOut && !cloudsOut)
        Error(entry + ": leads into the bonus area, which has no way out (an \"exit\" with a \"spawn\", or a "
                      "\"clouds_exit\" with a \"clouds_finish\")");
    }
    if (b.exitPipes > 0 && b.spawns == 0)
      Error(MapName(map_) + ": the bonus area's exit pipe has no \"spawn\" to bring the player back to");
    if (b.cloudsExits > 0 && b.cloudsFinishes == 0)
      Error(MapName(map_) + ": the bonus area's \"clouds_exit\" has no \"clouds_finish\" to bring the player back to");
    // The reverse check: an area that nothing leads into.
    if (b.area >= 0 && b.entries.empty())
      Error(MapName(map_) + ": the bonus area has no way in (a \"hidden_bonus_level\" object with role \"enter\", or "
                            "a block with a \"baloon\")");
  }

  const TmxMap& map_;
  std::vector<std::string> errors_;
  BonusWays bonus_;
  std::vector<TmxRect> solids_;
  std::vector<std::pair<const TmxObjectGroup*, const TmxObject*>> checkpoints_;
};

/// Builds the map with the game's own level builder and templates, in a scene of its
/// own, and gives the maxScore it summed.
bool BuildForScore(std::shared_ptr<const TmxMap> map, const std::string& assetsDir, int& maxScore) {
  GameManager& gm = GameManager::Instance();
  // The score is summed in the shared GameManager, so its old value is saved here and put back
  // after the build; linting a map leaves that score as it was.
  const int before = gm.maxScore;
  engine::Context ctx;
  // Declared after `ctx`, which it is built on, so it is destroyed first.
  engine::SceneManager scenes{ctx};
  engine::InstallPhysics(scenes);
  engine::SpriteLibrary::Of(scenes).SetAssetRoot(assetsDir);
  RegisterLevelTemplates(scenes.templates());
  // Filled in by the scene's setup function while the scene loads; still null if that function did
  // not run.
  MapLoader* loader = nullptr;
  scenes.Register("LintLevel", [&](engine::Scene& s) {
    loader = &s.CreateObject("MapLoader").AddComponent<MapLoader>();
    loader->AssetsPath = assetsDir;
  });
  scenes.LoadSceneNow("LintLevel");
  if (!loader) return false;
  // Hands over the map already in memory instead of having the loader read the file again. An
  // empty loadError() afterwards means the build succeeded.
  loader->OnMapLoaded(std::move(map));
  const bool built = loader->loadError().empty();
  maxScore = gm.maxScore;
  gm.maxScore = before;
  return built;
}

}  // namespace

std::vector<std::string> LintMapObjects(const TmxMap& map) { return Linter(map).Run(); }

LevelLintReport LintLevel(const std::string& path, const std::string& assetsDir, const std::string& replaysDir) {
  LevelLintReport report;
  report.map = path;
  engine::tmx::TmxLoadResult r = MapLoader::ReadMap(path, assetsDir);
  if (!r) {
    report.errors.push_back(r.error);
    return report;
  }
  report.errors = LintMapObjects(r.map);
  // The map is moved out only after the object checks are done; their errors are strings of their
  // own and do not point into it.
  auto map = std::make_shared<const TmxMap>(std::move(r.map));
  // The build is tried even when the object checks found errors, so one run shows both kinds.
  report.built = BuildForScore(map, assetsDir, report.maxScore);
  if (!report.built) report.errors.push_back(MapName(*map) + ": the level builder could not build it");
  if (!replaysDir.empty()) {
    // The extension is replaced: level01.tmx looks for level01.txt in `replaysDir`.
    std::filesystem::path replay =
        std::filesystem::path(replaysDir) / (std::filesystem::path(path).stem().string() + ".txt");
    std::error_code ec;
    // With `ec` a file system failure does not throw; it simply counts as no replay.
    if (std::filesystem::is_regular_file(replay, ec)) report.replay = replay.string();
    else
      report.errors.push_back(MapName(*map) + ": no replay (looked for " + replay.string() +
                              "; record one with --record or find one with tools/levels/replay_search.py)");
  }
  return report;
}

// The score is shown whenever the map was built, errors or not, for example "level01.tmx: 2
// error(s), maxScore 11250, replay level01.txt", followed by the errors, one indented line each.
// The text ends with a line break, so reports can be joined directly.
std::string FormatLintReport(const LevelLintReport& report) {
  std::string name = std::filesystem::path(report.map).filename().string();
  std::string out;
  if (report.ok()) out = name + ": ok";
  else out = name + ": " + std::to_string(report.errors.size()) + " error(s)";
  if (report.built) out += ", maxScore " + std::to_string(report.maxScore);
  if (!report.replay.empty()) out += ", replay " + std::filesystem::path(report.replay).filename().string();
  out += "\n";
  for (const std::string& e : report.errors) out += "  " + e + "\n";
  return out;
}
