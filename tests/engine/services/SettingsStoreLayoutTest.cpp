// A store whose keys are kept in two files (settings and progress), and the move of an
// earlier single file into them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Log;
using engine::SettingsStore;
using nlohmann::json;
using testutil::TempDir;

/// Keys starting with "OPT" are settings (file 0); the rest are progress (file 1).
std::size_t Route(std::string_view key) { return key.substr(0, 3) == "OPT" ? 0 : 1; }

// Each test gets its own folder with three paths in it: settings, progress and the earlier single
// file. A test lays out files, builds a SettingsStore on Layout(), and then compares two views:
// what the store answers, and what Settings() and Progress() parse straight from disk. The second
// view shows what was really written, whatever the store holds in memory.
class SettingsStoreLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // The record outlives a test, so it is emptied here for the checks that nothing was logged.
    Log::ClearRecord();
  }
  void TearDown() override { Log::SetEcho(true); }

  // The order of the files must match the numbers Route returns: 0 is settings, 1 is progress.
  SettingsStore::Layout Layout() const {
    return {{dir / "config/game/settings.json", dir / "data/game/progress.json"}, Route, dir / "data/Old/Game/prefs.json"};
  }
  // Parsing throws on a missing or half-written file, so a test fails there too and not only on a
  // wrong value.
  json Settings() const { return json::parse(dir.Read("config/game/settings.json")); }
  json Progress() const { return json::parse(dir.Read("data/game/progress.json")); }
  void WriteEarlier(const json& j) const { dir.Write("data/Old/Game/prefs.json", j.dump(2)); }
  bool EarlierExists() const { return dir.Exists("data/Old/Game/prefs.json"); }

  TempDir dir;
};

/// An earlier file as a player would have it: settings and progress of both types, and
/// keys of every odd shape.
json EarlierContents() {
  // OPTIONS has no underscore but still starts with OPT, so it belongs to settings along with
  // OPT_VOLUME; the other keys are progress. The odd ones try an empty value, a key outside ASCII,
  // a number next to the smallest int and a key that JSON has to escape.
  json j = {{"OPT_VOLUME", 7},      {"OPTIONS", "a;b"}, {"COINS", 250},         {"POINTS12", 4100},
            {"PLAYER_STATE", "3;12"}, {"empty", ""},    {"Größe", -2147483647}, {"line\nbreak", 1}};
  // Values run 2, 3, 1 and repeat, so a mix-up of neighbouring levels shows.
  for (int level = 1; level <= 80; ++level) j["STARS" + std::to_string(level)] = 1 + level % 3;
  return j;
}

json OnlyRoutedTo(const json& all, std::size_t file) {
  // Starts as an object because a default json is null, which would not equal an empty file's {}.
  json out = json::object();
  for (const auto& [k, v] : all.items())
    if (Route(k) == file) out[k] = v;
  return out;
}

TEST_F(SettingsStoreLayoutTest, EachKeyIsKeptInItsOwnFileAndReadBackThroughOneStore) {
  {
    // The inner scope ends this store before `again` is built, so the second one can only know
    // what is on disk.
    SettingsStore store(Layout());
    EXPECT_TRUE(store.Persistent());
    store.SetInt("OPT_VOLUME", 3);
    store.SetInt("COINS", 12);
    store.SetString("PLAYER_STATE", "2;1");
    store.EndFrame();
    EXPECT_EQ(Settings(), json({{"OPT_VOLUME", 3}}));
    EXPECT_EQ(Progress(), json({{"COINS", 12}, {"PLAYER_STATE", "2;1"}}));

    // A change of one kind writes its own file only.
    const auto before = std::filesystem::last_write_time(dir / "config/game/settings.json");
    // Gives a needless rewrite of the settings file a later time stamp than `before`.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    store.SetInt("COINS", 13);
    store.DeleteKey("PLAYER_STATE");
    store.EndFrame();
    EXPECT_EQ(std::filesystem::last_write_time(dir / "config/game/settings.json"), before);
    EXPECT_EQ(Progress(), json({{"COINS", 13}}));
  }
  SettingsStore again(Layout());
  EXPECT_EQ(again.GetInt("OPT_VOLUME"), 3);
  EXPECT_EQ(again.GetInt("COINS"), 13);
  EXPECT_EQ(json::parse(again.ToJson()), json({{"OPT_VOLUME", 3}, {"COINS", 13}}));
  EXPECT_TRUE(Log::Record().empty()) << ::testing::PrintToString(Log::Record());
}

TEST_F(SettingsStoreLayoutTest, AFrameWritesWhatChangedInAnyFileAndNothingOnceItIsWritten) {
  // Settings kept in memory only, progress on disk: each file's changes count alone.
  SettingsStore store({{"", dir / "data/game/progress.json"}, Route, {}});
  // The empty path keeps file 0 in memory, and the empty third entry means there is no earlier
  // file to move.
  store.SetInt("OPT_VOLUME", 3);
  EXPECT_TRUE(store.Dirty());
  store.EndFrame();
  EXPECT_FALSE(store.Dirty()) << "a file kept in memory holds no change back";
  store.SetInt("COINS", 12);
  store.EndFrame();
  EXPECT_FALSE(store.Dirty());
  EXPECT_EQ(Progress(), json({{"COINS", 12}}));

  // Frames without a change write nothing, and a change to the memory file alone writes no file.
  std::filesystem::remove(dir / "data/game/progress.json");
  // With the file deleted, any write of progress would bring it back, so its absence below proves
  // that none happened.
  store.EndFrame();
  store.SetInt("OPT_VOLUME", 4);
  store.EndFrame();
  EXPECT_FALSE(dir.Exists("data/game/progress.json"));
  // A real change still writes, so the quiet frames above weren't a store that had stopped saving.
  store.SetInt("COINS", 13);
  store.EndFrame();
  EXPECT_EQ(Progress(), json({{"COINS", 13}}));
  EXPECT_EQ(store.GetInt("OPT_VOLUME"), 4);
}

TEST_F(SettingsStoreLayoutTest, AKeyInTheWrongFileMovesToItsOwnWhoseValueWins) {
  dir.Write("config/game/settings.json", R"({"OPT_A": 1, "COINS": 5, "OPT_B": 9})");
  dir.Write("data/game/progress.json", R"({"COINS": 7, "OPT_B": 2})");
  // Both files hold COINS and OPT_B. Route sends COINS to progress, so 7 beats the stray 5, and
  // OPT_B to settings, so 9 beats 2. The files are corrected on construction, without an EndFrame.
  SettingsStore store(Layout());
  EXPECT_EQ(store.GetInt("COINS"), 7) << "the progress file's own value";
  EXPECT_EQ(store.GetInt("OPT_B"), 9) << "the settings file's own value";
  EXPECT_EQ(Settings(), json({{"OPT_A", 1}, {"OPT_B", 9}}));
  EXPECT_EQ(Progress(), json({{"COINS", 7}}));
}

TEST_F(SettingsStoreLayoutTest, TheEarlierFileMovesInWithNothingLostAndIsRemovedOnceBothAreWritten) {
  const json earlier = EarlierContents();
  WriteEarlier(earlier);
  {
    SettingsStore store(Layout());
    // On disk at once, not at the first change.
    EXPECT_EQ(Settings(), OnlyRoutedTo(earlier, 0));
    EXPECT_EQ(Progress(), OnlyRoutedTo(earlier, 1));
    EXPECT_EQ(json::parse(store.ToJson()), earlier);
    EXPECT_FALSE(EarlierExists());
    EXPECT_FALSE(dir.Exists("data/Old")) << "its folders are left empty, so they go too";
    EXPECT_TRUE(store.Problems().empty());
  }
  // The earlier file is gone by now, so every value must come from the two new ones.
  SettingsStore again(Layout());
  EXPECT_EQ(json::parse(again.ToJson()), earlier);
}

TEST_F(SettingsStoreLayoutTest, AnEarlierFileMeetingNewFilesAddsOnlyTheKeysTheyLack) {
  // A move that stopped after one file was written, or an earlier version run once more.
  WriteEarlier({{"OPT_VOLUME", 1}, {"COINS", 100}, {"POINTS1", 900}});
  // COINS is in both places and the newer 300 must survive the earlier 100; POINTS1 and OPT_VOLUME
  // are missing from the new files and are filled in.
  dir.Write("data/game/progress.json", R"({"COINS": 300})");
  dir.Write("data/Old/Game/reports/bundle-1.txt", "level 1\n");  // the folder keeps what else it holds
  SettingsStore store(Layout());
  EXPECT_EQ(Settings(), json({{"OPT_VOLUME", 1}}));
  EXPECT_EQ(Progress(), json({{"COINS", 300}, {"POINTS1", 900}}));
  EXPECT_FALSE(EarlierExists());
  EXPECT_TRUE(dir.Exists("data/Old/Game/reports/bundle-1.txt"));
}

TEST_F(SettingsStoreLayoutTest, AFailedWriteLeavesTheEarlierFileAndTheNextStartMovesIt) {
  const json earlier = EarlierContents();
  WriteEarlier(earlier);
  // Kept as raw text, so that even a rewrite with equal values but other formatting would be
  // noticed.
  const std::string bytes = dir.Read("data/Old/Game/prefs.json");
  std::filesystem::create_directories(dir.Path() / "data/game/progress.json.tmp");  // every write of progress fails
  {
    SettingsStore store(Layout());
    EXPECT_EQ(json::parse(store.ToJson()), earlier) << "the run plays on with every value";
    EXPECT_TRUE(store.Unsaved());
    // This change can't reach the disk, so the next start finds 250 again, as in the earlier file.
    store.SetInt("COINS", 260);
    store.EndFrame();
  }
  EXPECT_EQ(dir.Read("data/Old/Game/prefs.json"), bytes) << "untouched until both files are on disk";
  EXPECT_FALSE(dir.Exists("data/game/progress.json"));

  // Clears the way for the temporary file, so the same move can now finish.
  std::filesystem::remove(dir.Path() / "data/game/progress.json.tmp");
  SettingsStore next(Layout());
  EXPECT_EQ(json::parse(next.ToJson()), earlier);
  EXPECT_EQ(Progress(), OnlyRoutedTo(earlier, 1));
  EXPECT_FALSE(EarlierExists());
}

TEST_F(SettingsStoreLayoutTest, AnEarlierFileThatCannotBeUsedIsNeverRemovedUnread) {
  struct Case {
    const char* name;
    void (*make)(const TempDir& d);
    const char* what;
    bool stays;  // the earlier path still holds it
  } cases[] = {
      {"a loop of links",
       [](const TempDir& d) {
         std::filesystem::create_directories(d.Path() / "data/Old/Game");
         // The link names itself, so opening it fails although the path exists.
         std::filesystem::create_symlink("prefs.json", d.Path() / "data/Old/Game/prefs.json");
       },
       "settings file cannot be read", true},
      {"not JSON", [](const TempDir& d) { d.Write("data/Old/Game/prefs.json", "{\"COINS\": 2"); },
       "settings file moved aside", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case, so that files left by one can't affect the next.
    TempDir d;
    c.make(d);
    SettingsStore store({{d / "config/game/settings.json", d / "data/game/progress.json"}, Route,
                         d / "data/Old/Game/prefs.json"});
    // Exactly one problem, checked with ASSERT because the next line reads the first entry.
    ASSERT_EQ(store.Problems().size(), 1u);
    EXPECT_EQ(store.Problems()[0].what, c.what);
    // Looks at the link itself without following it, which would fail on the loop. The broken JSON
    // was never a link and has been moved, so it gives false.
    EXPECT_EQ(std::filesystem::is_symlink(d.Path() / "data/Old/Game/prefs.json"), c.stays);
    EXPECT_EQ(d.Exists("data/Old/Game/prefs.json.corrupt-1"), !c.stays) << "a corrupt one is kept aside";
    EXPECT_FALSE(store.Unsaved()) << "the new files work";
  }
}

TEST_F(SettingsStoreLayoutTest, AKillDuringTheMoveLosesNothing) {
  json earlier = EarlierContents();
  const std::string padding(300, 'p');  // a larger file widens the window for a torn write
  // Adds 200 long strings to settings and 200 numbers to progress, so that writing either file
  // takes a while.
  for (int i = 0; i < 200; ++i) earlier["OPT" + std::to_string(i)] = padding, earlier["K" + std::to_string(i)] = i;
  // A fixed seed repeats the same delays on each run, though not the exact point the child has
  // reached.
  std::mt19937 rng(20270103);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir d;
    d.Write("data/Old/Game/prefs.json", earlier.dump(2));
    const SettingsStore::Layout layout{{d / "config/game/settings.json", d / "data/game/progress.json"}, Route,
                                       d / "data/Old/Game/prefs.json"};
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child never leaves this block, so it can't go on into the parent's checks or the test
    // runner.
    if (pid == 0) {
      Log::SetEcho(false);
      for (;;) {  // moved, then put back by hand (the earlier file first), until killed
        { SettingsStore store(layout); }
        // The move removes the emptied folders as well, so they are made again.
        std::filesystem::create_directories(std::filesystem::path(layout.earlierFile).parent_path());
        // Written under another name and then renamed, so a kill can't leave half an earlier file
        // under the name the store reads.
        std::ofstream(layout.earlierFile + ".part") << earlier.dump(2);
        std::filesystem::rename(layout.earlierFile + ".part", layout.earlierFile);
        // Only now that the earlier file is whole again may the new ones go; in the other order a
        // kill in between would leave no copy at all.
        std::filesystem::remove(layout.files[0]);
        std::filesystem::remove(layout.files[1]);
      }
    }
    // Up to 20 ms, so the kill may land before the first move, inside one, or while the files are
    // put back.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The loop has no end of its own, so a normal exit would mean the kill tested nothing.
    ASSERT_TRUE(WIFSIGNALED(status));

    // Whatever the moment: the next start has every key with its value.
    std::filesystem::remove(layout.earlierFile + ".part");
    // Every copy the child writes holds the same values, so the result must equal `earlier`
    // whether this start finds the old file, the new ones or a mixture.
    SettingsStore next(layout);
    EXPECT_EQ(json::parse(next.ToJson()), earlier);
    EXPECT_FALSE(std::filesystem::exists(layout.earlierFile));
  }
}

}  // namespace
