/*
 * Runs a settings store of 32-bit integers and strings against real files in temporary folders.
 * The usual path is to set or delete keys, end the frame, and then compare prefs.json, a second
 * store opened on the same folder, or the recorded log lines. Later tests put damaged, unreadable
 * or blocked files in the way and check that values stay usable in memory and that the user's data
 * is kept. The log is shared by the tests through static calls, so its record has to be cleared
 * before a check can count or search its lines.
 */
#include "engine/services/SettingsStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Log;
using engine::SettingsStore;
using testutil::TempDir;

class SettingsStoreTest : public ::testing::Test {
 protected:
  // The log outlives a single test, so the record is emptied here; otherwise a line left by an
  // earlier test could satisfy a Contains check or break an empty-record check.
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearRecord();
  }
  void TearDown() override { Log::SetEcho(true); }

  // Parses the file afresh on each call, so a test sees what is on disk now and not what the store
  // holds. A missing or broken file makes the calling test fail.
  nlohmann::json FileJson() const { return nlohmann::json::parse(dir.Read("prefs.json")); }

  // GoogleTest builds a new fixture per test, so each starts with its own folder. Stores local to
  // a test body are destroyed before this member, so their last write still finds the folder.
  TempDir dir;
};

TEST_F(SettingsStoreTest, ValuesSurviveARestartWithTheirTypes) {
  // Quotes, backslashes, line breaks and control characters need escaping in JSON, and one key is
  // outside ASCII; each must come back unchanged as a key.
  const std::string oddKeys[] = {"", "a.b/c\\d", "quote\"d", "line\nbreak", "Größe", "POINTS12", "\x01"};
  {
    SettingsStore store(dir.Path().string());
    EXPECT_TRUE(store.Persistent());
    int i = 0;
    // Gives the keys 1000, 2000 and so on up to 7000. The reading loop below restarts its counter
    // and walks the same array, so both must keep the same order.
    for (const auto& key : oddKeys) store.SetInt(key, ++i * 1000);
    // The smallest 32-bit integer is written as a subtraction because 2147483648 does not fit in
    // an int before the minus sign is applied.
    store.SetInt("negative", -2147483647 - 1);
    store.SetString("PLAYER_STATE", "3;12");
    store.SetString("empty", "");
    store.EndFrame();
  }
  const auto file = FileJson();
  ASSERT_TRUE(file.is_object());
  EXPECT_TRUE(file["PLAYER_STATE"].is_string());
  EXPECT_TRUE(file["POINTS12"].is_number_integer());

  // A second store on the same folder can know these values only from the file, as the first one
  // is already destroyed.
  SettingsStore again(dir.Path().string());
  int i = 0;
  for (const auto& key : oddKeys) EXPECT_EQ(again.GetInt(key), ++i * 1000) << key;
  EXPECT_EQ(again.GetInt("negative"), -2147483647 - 1);
  EXPECT_EQ(again.GetString("PLAYER_STATE"), "3;12");
  EXPECT_TRUE(again.HasKey("empty"));
  EXPECT_EQ(again.GetString("empty", "default"), "");
  // Seven odd keys plus "negative", "PLAYER_STATE" and "empty" make 10; a lost or merged key would
  // change the count.
  EXPECT_EQ(again.All().size(), std::size(oddKeys) + 3);
  EXPECT_EQ(nlohmann::json::parse(again.ToJson()), file);
  EXPECT_TRUE(Log::Record().empty());
}

// Builds "0,1,...,1999", 8889 characters, so that a log line quoting the whole list would go far
// past the 300 checked below.
std::string LongList() {
  std::string list = "0";
  for (int i = 1; i < 2000; ++i) list += "," + std::to_string(i);
  return list;
}

TEST_F(SettingsStoreTest, AbsentAndWrongTypesReadAsTheDefault) {
  // The numbers sit at the edges of the 32-bit range: "max" is the largest that fits, "tiny" is
  // one below the smallest, and "huge" is 2^32, which plain truncation would turn into 0.
  dir.Write("prefs.json",
            R"({"text":"5","number":7,"real":1.5,"flag":true,"nothing":null,"list":[1],)"
            R"("huge":4294967296,"tiny":-2147483649,"max":2147483647,"long":[)" + LongList() + "]}");
  SettingsStore store(dir.Path().string());
  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetString("absent"), "");
  EXPECT_EQ(store.GetInt("text", -1), -1);
  EXPECT_EQ(store.GetString("text"), "5");
  EXPECT_EQ(store.GetString("number", "d"), "d");
  EXPECT_EQ(store.GetInt("number"), 7);
  EXPECT_EQ(store.GetInt("max"), 2147483647);
  // Values that are neither a 32-bit integer nor a string are dropped, with a line naming them.
  for (const char* key : {"real", "flag", "nothing", "list", "huge", "tiny", "long"}) {
    EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetInt(key, 3), 3) << key;
    EXPECT_TRUE(Log::Contains(std::string("key \"") + key + "\"")) << key;
  }
  EXPECT_TRUE(Log::Contains(store.FilePath()));
  // A value of the wrong type costs only its own key; the file as a whole is not treated as
  // corrupt.
  EXPECT_FALSE(dir.Exists("prefs.json.corrupt-1"));
  for (const std::string& line : Log::Record()) EXPECT_LT(line.size(), 300u) << "the ignored value is shortened";

  // Changing the type of a key is an ordinary write.
  store.SetInt("text", 9);
  EXPECT_EQ(store.GetInt("text"), 9);
  // A key holds one type at a time: once the integer is stored, the old string "5" is gone and the
  // default comes back.
  EXPECT_EQ(store.GetString("text", "d"), "d");
}

TEST_F(SettingsStoreTest, WritesOnlyAtTheEndOfAFrameThatChangedSomething) {
  SettingsStore store(dir.Path().string());
  store.SetInt("COINS", 5);
  EXPECT_FALSE(dir.Exists("prefs.json"));  // not before the frame ends
  store.EndFrame();
  ASSERT_TRUE(dir.Exists("prefs.json"));

  // With the file gone, a frame that changes nothing must not bring it back.
  std::filesystem::remove(dir.Path() / "prefs.json");
  store.EndFrame();
  store.SetInt("COINS", 5);  // same value: no change
  store.DeleteKey("never-there");
  store.DeleteAll();  // clears "COINS": a change
  store.SetInt("COINS", 5);
  store.EndFrame();  // ... then a write, even if the frame ends where it began
  ASSERT_TRUE(dir.Exists("prefs.json"));
  // Removing the file before each step makes its return proof of a new write, not a leftover of
  // the last one.
  std::filesystem::remove(dir.Path() / "prefs.json");
  store.SetString("COINS", "5");  // another type is a change too
  store.SetInt("COINS", 5);
  store.EndFrame();
  ASSERT_TRUE(dir.Exists("prefs.json"));
  std::filesystem::remove(dir.Path() / "prefs.json");
  store.SetInt("COINS", 5);
  store.DeleteKey("never-there");
  store.EndFrame();
  // With nothing pending, Flush reports success and still creates no file.
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(dir.Exists("prefs.json"));

  store.SetInt("COINS", 6);
  store.EndFrame();
  EXPECT_EQ(FileJson(), nlohmann::json({{"COINS", 6}}));
  EXPECT_FALSE(dir.Exists("prefs.json.tmp"));
}

TEST_F(SettingsStoreTest, DeletesArePersisted) {
  SettingsStore store(dir.Path().string());
  store.SetInt("a", 1);
  store.SetString("UseServer", "x.y");
  store.EndFrame();
  store.DeleteKey("UseServer");
  store.EndFrame();
  EXPECT_EQ(FileJson(), nlohmann::json({{"a", 1}}));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("a"));
  store.EndFrame();
  // Deleting the last key leaves an empty JSON object on disk, not a missing file.
  EXPECT_EQ(FileJson(), nlohmann::json::object());
}

TEST_F(SettingsStoreTest, ChangesWithoutAnEndOfFrameAreWrittenByFlushOrOnDestruction) {
  {
    SettingsStore store(dir.Path().string());
    store.SetInt("MAX_UNLOCKED_LVL", 4);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(FileJson()["MAX_UNLOCKED_LVL"], 4);
    // Set after the flush and with no EndFrame, so only the destructor at the closing brace can
    // write it.
    store.SetInt("COINS", 12);
  }
  EXPECT_EQ(SettingsStore(dir.Path().string()).GetInt("COINS"), 12);
}

struct CorruptCase {
  const char* name;
  std::string content;
  const char* fault;  // words the log line must contain
};

TEST_F(SettingsStoreTest, ACorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
  // The first content is given an explicit length because it holds zero bytes, at which a plain C
  // string would end. "array" and "number" are valid JSON but still count as corrupt, since the
  // top level must be an object.
  const CorruptCase cases[] = {
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 16), "not valid JSON"},
      {"truncated", R"({"COINS": 12, "POINTS1": 40)", "not valid JSON"},
      {"array", R"([1, 2, 3])", "array"},
      {"number", "42", "number"},
      {"empty", "", "not valid JSON"},
      // Printing the ignored value, or reading it at all, used to overflow the stack.
      {"nested too deep", R"({"COINS": 5, "a": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
       "nested deeper than 64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per case keeps the expected name at corrupt-1; in a shared one the second case
    // would get corrupt-2.
    TempDir d;
    d.Write("prefs.json", c.content);
    Log::ClearRecord();
    SettingsStore store(d.Path().string());
    EXPECT_TRUE(store.All().empty());
    ASSERT_TRUE(d.Exists("prefs.json.corrupt-1"));
    EXPECT_EQ(d.Read("prefs.json.corrupt-1"), c.content);
    EXPECT_FALSE(d.Exists("prefs.json"));
    EXPECT_TRUE(Log::Contains(d / "prefs.json")) << ::testing::PrintToString(Log::Record());
    EXPECT_TRUE(Log::Contains(c.fault)) << ::testing::PrintToString(Log::Record());
    EXPECT_TRUE(Log::Contains("corrupt-1"));
    // The store goes on working and writes a fresh file.
    store.SetInt("COINS", 1);
    store.EndFrame();
    EXPECT_EQ(nlohmann::json::parse(d.Read("prefs.json")), nlohmann::json({{"COINS", 1}}));
  }
}

TEST_F(SettingsStoreTest, AnEarlierCorruptCopyIsNotOverwritten) {
  dir.Write("prefs.json.corrupt-1", "first");
  dir.Write("prefs.json", "second");
  SettingsStore store(dir.Path().string());
  // The number rises to the next free one, so "second" lands in corrupt-2 and the older copy
  // survives.
  EXPECT_EQ(dir.Read("prefs.json.corrupt-1"), "first");
  EXPECT_EQ(dir.Read("prefs.json.corrupt-2"), "second");
}

TEST_F(SettingsStoreTest, SomethingOtherThanAFileIsMovedAsideWithoutBlocking) {
  std::filesystem::create_directory(dir.Path() / "prefs.json");
  {
    SettingsStore store(dir.Path().string());
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "prefs.json.corrupt-1"));
    EXPECT_TRUE(Log::Contains("not a regular file"));
    store.SetInt("k", 1);
    store.EndFrame();
    EXPECT_EQ(FileJson(), nlohmann::json({{"k", 1}}));
  }
  // Frees the name for the pipe. The first store is closed by now, and corrupt-1 is taken by the
  // directory, so the pipe must end up as corrupt-2.
  std::filesystem::remove(dir.Path() / "prefs.json");
  ASSERT_EQ(mkfifo((dir / "prefs.json").c_str(), 0600), 0);  // reading it would wait for a writer
  SettingsStore store(dir.Path().string());
  EXPECT_EQ(std::filesystem::status(dir.Path() / "prefs.json.corrupt-2").type(), std::filesystem::file_type::fifo);
  EXPECT_TRUE(store.All().empty());
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeCreatedLeavesAWorkingMemoryStore) {
  // A regular file used as a parent folder makes creation fail even for an administrator, which
  // removing permissions would not.
  dir.Write("plain-file", "x");
  const std::string folder = dir / "plain-file/settings";
  SettingsStore store(folder);
  EXPECT_FALSE(store.Persistent());
  EXPECT_TRUE(Log::Contains(folder)) << ::testing::PrintToString(Log::Record());
  EXPECT_TRUE(Log::Contains("memory only"));
  store.SetInt("COINS", 3);
  store.SetString("PLAYER_STATE", "2;1");
  store.EndFrame();
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(store.GetInt("COINS"), 3);
  EXPECT_EQ(store.GetString("PLAYER_STATE"), "2;1");
}

TEST_F(SettingsStoreTest, AFailedWriteKeepsTheValuesAndIsRetriedAtTheNextChange) {
  SettingsStore store(dir.Path().string());
  store.SetInt("a", 1);
  store.EndFrame();
  // Block the temporary file's name so that every write fails.
  std::filesystem::create_directory(dir.Path() / "prefs.json.tmp");
  Log::ClearRecord();
  store.SetInt("b", 2);
  store.EndFrame();
  store.SetInt("c", 3);
  store.EndFrame();
  // Two frames failed to write, yet only the first failure of the run is logged, so a lasting
  // fault does not fill the log.
  EXPECT_EQ(Log::Record().size(), 1u) << "one line per run of failures: " << ::testing::PrintToString(Log::Record());
  EXPECT_TRUE(Log::Contains(store.FilePath()));
  EXPECT_EQ(FileJson(), nlohmann::json({{"a", 1}}));  // the old file is intact
  EXPECT_EQ(store.GetInt("c"), 3);
  EXPECT_FALSE(store.Flush());

  std::filesystem::remove(dir.Path() / "prefs.json.tmp");
  EXPECT_TRUE(store.Flush());  // an explicit flush retries without a new change
  // The retry writes the whole set of values, so "b" and "c" from both failed frames arrive
  // together.
  EXPECT_EQ(FileJson(), nlohmann::json({{"a", 1}, {"b", 2}, {"c", 3}}));
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsKeptAndNeverWrittenOver) {
  struct Case {
    const char* name;
    bool (*make)(const TempDir& d);  // false: this machine cannot show the case
  } cases[] = {
      {"no permission",
       [](const TempDir& d) {
         d.Write("prefs.json", R"({"COINS": 250})");
         ::chmod((d / "prefs.json").c_str(), 0);
         // Permission bits do not stop an administrator, so there the file stays readable, the
         // function returns false and the loop skips the case.
         return ::access((d / "prefs.json").c_str(), R_OK) != 0;  // an administrator reads anything
       }},
      {"a loop of links",
       [](const TempDir& d) {
         // The link's target is its own name, so opening it fails whatever the user's rights.
         std::filesystem::create_symlink("prefs.json", d.Path() / "prefs.json");
         return true;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    if (!c.make(d)) continue;
    // Looks at the link itself; following it would fail on the loop and give no type to compare.
    const auto before = std::filesystem::symlink_status(d.Path() / "prefs.json");
    Log::ClearRecord();
    {
      SettingsStore store(d.Path().string());
      EXPECT_TRUE(Log::Contains("cannot be read")) << ::testing::PrintToString(Log::Record());
      EXPECT_TRUE(Log::Contains("left as it is"));
      // Asserted, not just expected, because the next lines index the first entry.
      ASSERT_EQ(store.Problems().size(), 1u);
      EXPECT_EQ(store.Problems()[0].what, "settings file cannot be read");
      EXPECT_EQ(store.Problems()[0].file, d / "prefs.json");
      EXPECT_FALSE(store.Unsaved());
      store.SetInt("COINS", 1);  // the run goes on in memory
      store.EndFrame();
      EXPECT_EQ(store.GetInt("COINS"), 1);
      EXPECT_TRUE(store.Unsaved()) << "a change that cannot be stored is reported";
    }
    // Checked after the inner block so that a write attempted by the store's destructor would be
    // caught as well.
    EXPECT_FALSE(d.Exists("prefs.json.corrupt-1"));
    EXPECT_FALSE(d.Exists("prefs.json.tmp"));
    const auto after = std::filesystem::symlink_status(d.Path() / "prefs.json");
    EXPECT_EQ(after.type(), before.type());
    EXPECT_EQ(after.permissions(), before.permissions());
    ::chmod((d / "prefs.json").c_str(), 0600);
    // Only the regular file has content to compare, and it is readable again only because its
    // permissions were just restored.
    if (before.type() == std::filesystem::file_type::regular) {
      EXPECT_EQ(d.Read("prefs.json"), R"({"COINS": 250})");
    }
  }
}

TEST_F(SettingsStoreTest, FaultsAreKeptForReports) {
  dir.Write("prefs.json", "{");
  SettingsStore store(dir.Path().string());
  ASSERT_EQ(store.Problems().size(), 1u);
  EXPECT_EQ(store.Problems()[0].what, "settings file moved aside");
  EXPECT_NE(store.Problems()[0].reason.find("corrupt-1"), std::string::npos);
  store.SetInt("a", 1);
  store.EndFrame();
  EXPECT_FALSE(store.Unsaved()) << "a fresh file was written";
  std::filesystem::create_directory(dir.Path() / "prefs.json.tmp");
  store.SetInt("a", 2);
  store.EndFrame();
  EXPECT_TRUE(store.Unsaved());
  // Problems add up over the store's life: the moved file stays at index 0 though a good write
  // followed, and the failed write joins it at index 1.
  ASSERT_EQ(store.Problems().size(), 2u);
  EXPECT_EQ(store.Problems()[1].what, "settings file cannot be written");

  TempDir other;
  other.Write("plain-file", "x");
  SettingsStore nowhere(other / "plain-file/settings");
  ASSERT_EQ(nowhere.Problems().size(), 1u);
  EXPECT_EQ(nowhere.Problems()[0].what, "settings folder cannot be created");
  SettingsStore memoryByChoice("");
  memoryByChoice.SetInt("a", 1);
  EXPECT_TRUE(memoryByChoice.Problems().empty());
  EXPECT_FALSE(memoryByChoice.Unsaved()) << "no folder given is not a fault";
}

}  // namespace
