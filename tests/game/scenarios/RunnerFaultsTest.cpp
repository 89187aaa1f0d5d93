// What a headless run shows when a file or a flag is bad: stdout keeps the JSON alone,
// stderr says what went wrong, the summary lists it, and a lost save changes the exit code.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using testutil::RunGameKeepingStderr;
using testutil::TempDir;

// An array nested 100000 deep with every bracket matched, so a reader can refuse it only for its
// depth, not for broken syntax.
const std::string kDeep = std::string(100000, '[') + std::string(100000, ']');

// Parses with exceptions off: output that isn't JSON comes back as a discarded value and fails the
// expectation, with the raw text in the message, rather than throwing out of the test.
nlohmann::json Summary(const testutil::RunResult& r) {
  nlohmann::json j = nlohmann::json::parse(r.out, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << "stdout holds the JSON and nothing else: " << r.out;
  return j;
}

TEST(RunnerFaults, ACorruptPrefsFileIsMovedAsideAndShown) {
  // The progress file, a settings file, or an earlier version's single file.
  for (const char* name : {"progress.json", "settings.json", "prefs.json"}) {
    SCOPED_TRACE(name);
    // A new folder for each name, so each run meets one bad file: that gives exactly one error and
    // the suffix `.corrupt-1`.
    TempDir dir("runner-corrupt");
    dir.Write(name, R"({"COINS": 5, "a": )" + kDeep + "}");
    const auto r = RunGameKeepingStderr("--level 1 --max-seconds 0.5 --prefs-dir " + dir.Path().string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = Summary(r);
    // Stops here on a wrong count, because `[0]` on a const empty array is undefined.
    ASSERT_EQ(j["errors"].size(), 1u) << j["errors"];
    EXPECT_EQ(j["errors"][0]["what"], "settings file moved aside");
    EXPECT_EQ(j["errors"][0]["file"], dir / name);
    EXPECT_NE(j["errors"][0]["reason"].get<std::string>().find("nested deeper"), std::string::npos);
    EXPECT_NE(r.err.find("moved aside"), std::string::npos) << r.err;
    EXPECT_TRUE(dir.Exists(std::string(name) + ".corrupt-1"));
  }
}

// The list must be there and empty: a missing field would read as null, which doesn't equal an
// empty array.
TEST(RunnerFaults, ACleanRunReportsNoErrors) {
  const auto r = RunGameKeepingStderr("--level 1 --max-seconds 0.5 --pref COINS=3");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Summary(r)["errors"], nlohmann::json::array());
}

TEST(RunnerFaults, ASaveThatFailsExitsWithThree) {
  // Two ways to lose a save: a folder can't be created beneath the regular file `plain-file`, and
  // in `blocked` a directory sits where the temporary file would be written.
  TempDir dir("runner-unsaved");
  dir.Write("plain-file", "x");
  // Comes first because create_directory makes only the last part of its path and needs `blocked`
  // to exist.
  dir.Write("blocked/keep", "");
  std::filesystem::create_directory(dir.Path() / "blocked/progress.json.tmp");  // every write of progress fails
  struct Case {
    std::string prefsDir;
    const char* what;
  } cases[] = {
      {dir / "plain-file/prefs", "settings folder cannot be created"},
      {dir / "blocked", "settings file cannot be written"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefsDir);
    const auto r = RunGameKeepingStderr("--level 1 --max-seconds 0.2 --pref COINS=250 --prefs-dir " + c.prefsDir);
    EXPECT_EQ(r.exitCode, 3) << r.err;
    const auto j = Summary(r);
    ASSERT_FALSE(j["errors"].empty());
    EXPECT_EQ(j["errors"][0]["what"], c.what);
    EXPECT_NE(r.err.find(c.what), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("could not be saved"), std::string::npos) << r.err;
  }
}

/// A run refused before its first frame: exit 2, nothing on stdout, the reason on stderr.
struct Refusal {
  std::string args;
  // Matched as a part of stderr, not the whole of it.
  std::string says;
};

// Expectations rather than assertions, so one bad case reports all its failures and the caller's
// loop goes on to the next.
void ExpectRefused(const Refusal& c) {
  SCOPED_TRACE(c.args);
  const auto r = RunGameKeepingStderr(c.args);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.out.empty()) << r.out;
  EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "control bytes are escaped";
}

TEST(RunnerFaults, BadSettingsAndFlagsExitWithTwoAndSayWhy) {
  TempDir dir("runner-flags");
  dir.Write("deep.json", R"({"targetFrameRate": )" + kDeep + "}");
  // 1000001 is one past the largest length accepted; ZeroSecondsPlaysNoFrame runs with 1000000. In
  // the last case the shell's printf turns `\033` into a real escape byte, and stderr must show it
  // as the four characters `\x1b`.
  for (const Refusal& c : {
           Refusal{"--level 1 --settings " + dir / "deep.json", "nested deeper than 64"},
           Refusal{"--level 1 --max-seconds 1e18", "--max-seconds"},
           Refusal{"--level 1 --max-seconds 1000001", "--max-seconds"},
           Refusal{"--level \"$(printf '1\\033[2J')\"", "\\x1b[2J"},
       })
    ExpectRefused(c);
}

TEST(RunnerFaults, InputsThatAreNotRegularFilesAreRefusedBeforeTheyAreRead) {
  TempDir dir("runner-inputs");
  // Nothing ever writes to this pipe and /dev/zero has no end, so a run that read before checking
  // the file's type would hang instead of exiting with 2.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  for (const Refusal& c : {
           Refusal{"--level 1 --input " + dir.Path().string(), "it is a folder, not a file"},  // played as empty
           Refusal{"--level 1 --input /dev/zero", "it is not a regular file"},
           Refusal{"--level 1 --input " + dir / "pipe", "it is not a regular file"},
           Refusal{"--level 1 --settings /dev/zero", "it is not a regular file"},
           Refusal{"--level 1 --settings " + dir / "pipe", "it is not a regular file"},
           Refusal{"--map /dev/zero", "it is not a regular file"},
           Refusal{"--map " + dir / "pipe", "it is not a regular file"},
       })
    ExpectRefused(c);
}

TEST(RunnerFaults, ZeroSecondsPlaysNoFrame) {
  TempDir dir("runner-zero");
  dir.Write("input.txt", "press Right\nwait 2\n");
  // No script, a script cut off at zero, and the largest limit, where the script's end stops the
  // run long before the limit does.
  for (const std::string& args : {std::string("--level 1 --max-seconds 0"),
                                  "--level 1 --max-seconds 0 --input " + dir / "input.txt",
                                  std::string("--level 1 --max-seconds 1000000 --input ") + dir / "input.txt"}) {
    SCOPED_TRACE(args);
    const auto r = RunGameKeepingStderr(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 121 frames are the script's two seconds at 60 a second, 120, and one more.
    EXPECT_EQ(Summary(r)["frames"], args.find("1000000") == std::string::npos ? 0 : 121);
  }
}

}  // namespace
