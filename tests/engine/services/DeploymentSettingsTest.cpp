/*
 * Exercises a set of named, typed settings whose defaults are overridden by a JSON file and by
 * name=value assignments, the later call winning. A setting has to be declared before it can be
 * loaded, overridden or read, so the fixture declares the engine's own and one extra string,
 * "adsServer". Bad input to a load or an override comes back as false with an error text. A wrong
 * read or a conflicting declaration goes to the log instead, which is why the record is emptied
 * before each test.
 */
#include "engine/services/DeploymentSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

using engine::DeploymentSettings;
using engine::Log;

class DeploymentSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Echo is a setting of the whole Log, not of this fixture, so TearDown has to turn it on again
    // for the tests that follow.
    Log::SetEcho(false);
    Log::ClearRecord();
    settings.DeclareEngineSettings();
    settings.Declare("adsServer", "http://ads.example.invalid");
  }
  void TearDown() override { Log::SetEcho(true); }

  DeploymentSettings settings;
  testutil::TempDir dir;
};

TEST_F(DeploymentSettingsTest, DefaultsHoldUntilOverridden) {
  EXPECT_EQ(settings.GetString(DeploymentSettings::kPackageId), "com.example.game");
  EXPECT_EQ(settings.GetInt(DeploymentSettings::kTargetFrameRate), 60);
  EXPECT_EQ(settings.GetInt(DeploymentSettings::kKeepScreenOn), 1);
  EXPECT_EQ(settings.GetString(DeploymentSettings::kRenderer), "auto");
  EXPECT_EQ(settings.GetString("adsServer"), "http://ads.example.invalid");
  // Both sides are compared as parsed JSON, so spacing and key order in the text do not matter.
  // Integers must come out as numbers, not as strings.
  EXPECT_EQ(nlohmann::json::parse(settings.ToJson()),
            nlohmann::json({{"adsServer", "http://ads.example.invalid"},
                            {"interpolation", 1},
                            {"keepScreenOn", 1},
                            {"packageId", "com.example.game"},
                            {"renderer", "auto"},
                            {"targetFrameRate", 60},
                            {"vsync", 1}}));
}

TEST_F(DeploymentSettingsTest, AFileThenTheCommandLineOverrideTheDefaults) {
  dir.Write("deploy.json", R"({"packageId": "com.maker.runner", "targetFrameRate": 30})");
  // Starts out non-empty to prove that a successful load clears the text left by an earlier
  // failure.
  std::string error = "stale";
  ASSERT_TRUE(settings.LoadFile(dir / "deploy.json", &error)) << error;
  EXPECT_EQ(error, "");
  ASSERT_TRUE(settings.ApplyOverride("targetFrameRate=120", &error)) << error;
  EXPECT_EQ(settings.GetString("packageId"), "com.maker.runner");
  EXPECT_EQ(settings.GetInt("targetFrameRate"), 120);
  // Neither source mentions this setting, so its default must survive both.
  EXPECT_EQ(settings.GetInt("keepScreenOn"), 1);
}

// One load reports all four bad entries together and still applies the good one, so a false result
// does not mean that nothing changed. Names are case-sensitive: "targetFramerate" is unknown.
// Values are not converted either, so the string "30" and the number 1.5 are both refused for an
// integer.
TEST_F(DeploymentSettingsTest, BadEntriesOfAFileAreNamedAndTheGoodOnesApplied) {
  dir.Write("deploy.json", R"({"packageId": "com.maker.runner", "targetFramerate": 30,
      "targetFrameRate": "30", "keepScreenOn": 1.5, "adsServer": 7})");
  std::string error;
  EXPECT_FALSE(settings.LoadFile(dir / "deploy.json", &error));
  EXPECT_EQ(settings.GetString("packageId"), "com.maker.runner");
  EXPECT_EQ(settings.GetInt("targetFrameRate"), 60);
  EXPECT_EQ(settings.GetInt("keepScreenOn"), 1);
  for (const char* part : {"unknown setting \"targetFramerate\"", "\"targetFrameRate\" must be an integer, found \"30\"",
                           "\"keepScreenOn\" must be an integer, found 1.5", "\"adsServer\" must be a string, found 7"})
    EXPECT_NE(error.find(part), std::string::npos) << part << "\nin: " << error;
  EXPECT_NE(error.find(dir / "deploy.json"), std::string::npos) << error;
}

// Unlike a file with some bad entries, these fail as a whole or hold no usable entry. 3000000000
// is above 2147483647, the largest 32-bit signed integer. The truncated text breaks off after a
// readable 3, which must not be applied, and the 100000 nested brackets must end in an ordinary
// error at the depth limit of 64.
TEST_F(DeploymentSettingsTest, AFileThatIsNotAJsonObjectChangesNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> content;  // none: no file at all
    const char* says;
  } cases[] = {
      {"missing", std::nullopt, "cannot be read"},
      {"not JSON", "targetFrameRate=30", "not valid JSON"},
      {"truncated", R"({"targetFrameRate": 3)", "not valid JSON"},
      {"array", R"([{"targetFrameRate": 30}])", "expected a JSON object, found array"},
      {"out of range", R"({"targetFrameRate": 3000000000})", "must be an integer"},
      {"nested too deep", R"({"targetFrameRate": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
       "nested deeper than 64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / (std::string(c.name) + ".json");
    // The "missing" case skips this, so its path names a file that does not exist.
    if (c.content) dir.Write(c.name + std::string(".json"), *c.content);
    std::string error;
    EXPECT_FALSE(settings.LoadFile(path, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    // The same settings object serves all the cases, so a value that slipped through would still
    // show up here in a later one.
    EXPECT_EQ(settings.GetInt("targetFrameRate"), 60);
  }
}

// An integer may have one sign and nothing else around its digits: "+45" passes, while " 30",
// "30fps" and "+-3" do not. An empty value is fine for a string but not for an integer. "=5" is
// refused for its form, before any name is looked up.
TEST_F(DeploymentSettingsTest, CommandLineOverrides) {
  struct Case {
    const char* assignment;
    bool ok;
    const char* says;  // for a failure
  } cases[] = {
      {"targetFrameRate=30", true, ""},
      {"targetFrameRate=+45", true, ""},
      {"targetFrameRate=-1", true, ""},
      {"packageId=a=b", true, ""},  // the value is everything after the first '='
      {"adsServer=", true, ""},
      {"noEquals", false, "expected name=value"},
      {"=5", false, "expected name=value"},
      {"frameRate=30", false, "unknown setting \"frameRate\""},
      {"targetFrameRate=", false, "must be an integer"},
      {"targetFrameRate=abc", false, "must be an integer, found \"abc\""},
      {"targetFrameRate=30fps", false, "must be an integer"},
      {"targetFrameRate= 30", false, "must be an integer"},
      {"targetFrameRate=+-3", false, "must be an integer"},
      {"targetFrameRate=99999999999", false, "fits in 32 bits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assignment);
    // A new object for each case, because an accepted override would otherwise spoil the check
    // below that a refused one leaves 60.
    DeploymentSettings s;
    s.DeclareEngineSettings();
    s.Declare("adsServer", "x");
    std::string error;
    EXPECT_EQ(s.ApplyOverride(c.assignment, &error), c.ok) << error;
    if (c.ok) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
      // The error quotes the whole assignment, so a user with several on the command line can tell
      // which one failed.
      EXPECT_NE(error.find(c.assignment), std::string::npos) << error;
      EXPECT_EQ(s.GetInt("targetFrameRate"), 60);
    }
  }
  std::string error;
  ASSERT_TRUE(settings.ApplyOverride("packageId=a=b", &error));
  EXPECT_EQ(settings.GetString("packageId"), "a=b");
  ASSERT_TRUE(settings.ApplyOverride("targetFrameRate=+45", &error));
  EXPECT_EQ(settings.GetInt("targetFrameRate"), 45);
  // The error pointer is optional and may be null.
  EXPECT_TRUE(settings.ApplyOverride("adsServer=", nullptr));
  EXPECT_EQ(settings.GetString("adsServer"), "");
}

TEST_F(DeploymentSettingsTest, RedeclaringChangesTheDefaultButNotALoadedValue) {
  // Nothing has overridden packageId yet, so the new default shows at once. That lets a game
  // replace an engine default after DeclareEngineSettings.
  settings.Declare("packageId", "com.maker.runner");  // the game's own default
  EXPECT_EQ(settings.GetString("packageId"), "com.maker.runner");
  ASSERT_TRUE(settings.ApplyOverride("targetFrameRate=30", nullptr));
  // The override to 30 outranks the new default of 50, whichever of the two calls came first.
  settings.Declare("targetFrameRate", 50);
  EXPECT_EQ(settings.GetInt("targetFrameRate"), 30);

  settings.Declare("targetFrameRate", "fast");  // another type: refused
  EXPECT_TRUE(Log::Contains("\"targetFrameRate\" is already declared as an integer"));
  // The refused declaration must leave both the type and the value as they were.
  EXPECT_EQ(settings.GetInt("targetFrameRate"), 30);
}

// A wrong read never stops the program: it yields 0 or "" and leaves a log line. The types are
// checked in both directions, so an integer is not turned into text, nor a string into a number.
TEST_F(DeploymentSettingsTest, ReadingAnUndeclaredOrMistypedNameGivesAnEmptyValueAndALogLine) {
  EXPECT_EQ(settings.GetInt("bannerId"), 0);
  EXPECT_TRUE(Log::Contains("\"bannerId\" is not declared"));
  EXPECT_EQ(settings.GetString("targetFrameRate"), "");
  EXPECT_TRUE(Log::Contains("\"targetFrameRate\" is not a string"));
  EXPECT_EQ(settings.GetInt("packageId"), 0);
}

}  // namespace
