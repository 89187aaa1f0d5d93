// Where an app keeps the user's files: settings in the desktop's config folder, progress
// in its data folder, both in one folder when one is named; an earlier version's single
// file moves in at the first start.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/support/TempDir.h"

namespace {

using engine::App;
using engine::AppOptions;
using nlohmann::json;
using testutil::TempDir;

/// Sets (or unsets, given nullopt) environment variables for one scope.
class Env {
 public:
  void Set(const char* name, std::optional<std::string> value) {
    const char* old = getenv(name);
    // The old value is copied because setenv may invalidate the pointer that getenv returned.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~Env() {
    // Undone newest first, so a name set twice ends at its value from before the first Set: unset,
    // then A, then B goes back to A and then to unset.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      if (it->second)
        setenv(it->first, it->second->c_str(), 1);
      else
        unsetenv(it->first);
  }

 private:
  // Only the pointer to each name is kept, so names must outlive the Env; string literals do.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

AppOptions Options(std::string prefsDir = {}) {
  AppOptions o;
  o.prefsDir = std::move(prefsDir);
  // VOLUME alone counts as a setting; any other key, such as COINS, is progress.
  o.settingKey = [](std::string_view key) { return key == "VOLUME"; };
  return o;
}

// Writes one key of each kind, so each of the two files has something to hold.
void StoreBoth(App& app) {
  app.settings().SetInt("VOLUME", 4);
  app.settings().SetInt("COINS", 30);
  app.Frame();
}

class UserFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetEcho(false); }
  void TearDown() override { engine::Log::SetEcho(true); }
  TempDir dir;
};

TEST_F(UserFilesTest, SettingsGoToTheConfigFolderAndProgressToTheDataFolder) {
  struct Case {
    const char* name;
    // The variables' values: "/x" is folder x in the test's folder; nullopt: unset.
    std::optional<std::string> config, data;
    const char* settingsAt;
    const char* progressAt;
  } cases[] = {
      {"both variables", "/xdg-config", "/xdg-data", "xdg-config/platformer/settings.json",
       "xdg-data/platformer/progress.json"},
      {"neither: under HOME", std::nullopt, std::nullopt, "home/.config/platformer/settings.json",
       "home/.local/share/platformer/progress.json"},
      {"empty or relative ones are passed over", "", "relative/data", "home/.config/platformer/settings.json",
       "home/.local/share/platformer/progress.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case keeps one case's files from satisfying the next. It is declared
    // before env, so the variables are restored before the folder goes.
    TempDir d;
    Env env;
    env.Set("HOME", d / "home");
    // "/xdg-config" becomes that folder inside d. An empty or relative value passes through
    // unchanged, because the app itself has to reject it.
    auto value = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
      if (v && !v->empty() && v->front() == '/') return d / v->substr(1);
      return v;
    };
    env.Set("XDG_CONFIG_HOME", value(c.config));
    env.Set("XDG_DATA_HOME", value(c.data));
    {
      // The app is destroyed at the end of this scope, before its files are read and before a
      // second app starts on them.
      App app(Options());
      StoreBoth(app);
      EXPECT_EQ(app.folders().data, (d.Path() / c.progressAt).parent_path().string());
    }
    // The whole file is compared, so a key that lands in the wrong file, or in both, fails the
    // test.
    EXPECT_EQ(json::parse(d.Read(c.settingsAt)), json({{"VOLUME", 4}}));
    EXPECT_EQ(json::parse(d.Read(c.progressAt)), json({{"COINS", 30}}));
    // Had "relative/data" been accepted, it would have been created under the working folder.
    EXPECT_FALSE(std::filesystem::exists("relative")) << "nothing beside the working folder";
    // A new app must find both values through the one settings object, although they lie in two
    // files.
    App again(Options());
    EXPECT_EQ(again.settings().GetInt("VOLUME"), 4);
    EXPECT_EQ(again.settings().GetInt("COINS"), 30);
  }
}

TEST_F(UserFilesTest, ANamedFolderHoldsBothFilesAndTheDesktopFoldersAreLeftAlone) {
  Env env;
  // All three variables point inside the test's folder, so a stray write would show up there. The
  // checks at the end want not even an empty folder.
  env.Set("HOME", dir / "home");
  env.Set("XDG_CONFIG_HOME", dir / "config");
  env.Set("XDG_DATA_HOME", dir / "data");
  {
    App app(Options(dir / "named"));
    StoreBoth(app);
    EXPECT_EQ(app.folders().data, dir / "named");
    EXPECT_EQ(app.folders().config, dir / "named");
  }
  EXPECT_EQ(json::parse(dir.Read("named/settings.json")), json({{"VOLUME", 4}}));
  EXPECT_EQ(json::parse(dir.Read("named/progress.json")), json({{"COINS", 30}}));
  EXPECT_FALSE(dir.Exists("config"));
  EXPECT_FALSE(dir.Exists("data"));
  EXPECT_FALSE(dir.Exists("home"));
}

TEST_F(UserFilesTest, RasterizedSpritesAreKeptInTheDesktopsCacheFolderAlsoBesideANamedFolder) {
  struct Case {
    const char* name;
    bool named;
    std::optional<std::string> cache, home;  // "/x": folder x in the test's folder
    const char* sprites;                     // empty: nothing is kept
  } cases[] = {
      {"the variable", false, "/xdg-cache", "/home", "xdg-cache/platformer/sprites"},
      {"under HOME", false, std::nullopt, "/home", "home/.cache/platformer/sprites"},
      {"a named folder leaves the cache where it was", true, "/xdg-cache", "/home", "xdg-cache/platformer/sprites"},
      {"no folder at all", true, std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Env env;
    auto in = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
      // Drops the leading slash and places the rest in the test's folder; nullopt stays nullopt
      // and leaves the variable unset.
      return v ? std::optional<std::string>(dir / v->substr(1)) : std::nullopt;
    };
    env.Set("XDG_CACHE_HOME", in(c.cache));
    env.Set("HOME", in(c.home));
    env.Set("XDG_CONFIG_HOME", dir / "config");
    env.Set("XDG_DATA_HOME", dir / "data");
    App app(Options(c.named ? dir / "named" : ""));
    // An empty sprites entry, seen by its first character being the terminator, expects an empty
    // cache folder: with neither variable set there is nowhere to keep sprites, even though a
    // folder is named.
    const std::string expected = *c.sprites ? dir / c.sprites : "";
    EXPECT_EQ(engine::SpriteLibrary::Of(app.scenes()).cacheFolder(), expected);
  }
}

TEST_F(UserFilesTest, TheEarlierPerUserFileMovesIntoBothFoldersAtTheFirstStart) {
  struct Case {
    const char* name;
    bool named;  // a named folder: its own prefs.json is the earlier file
  } cases[] = {{"desktop folders", false}, {"a named folder", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    Env env;
    env.Set("HOME", d / "home");
    // Left unset so that settings go under HOME while progress follows XDG_DATA_HOME: the one
    // earlier file has to be split across two separate places.
    env.Set("XDG_CONFIG_HOME", std::nullopt);
    env.Set("XDG_DATA_HOME", d / "data");
    const std::string earlier = c.named ? "named/prefs.json" : "data/Platformer/Platformer/prefs.json";
    // One setting and three progress keys, with numbers and a string among them, so the split and
    // the value types are both checked.
    d.Write(earlier, R"({"VOLUME": 2, "COINS": 250, "POINTS3": 4000, "PLAYER_STATE": "3;12"})");
    {
      App app(Options(c.named ? d / "named" : ""));
      // The values must be there in the very run that moves the file, not only from the next start
      // on.
      EXPECT_EQ(app.settings().GetInt("COINS"), 250);
      EXPECT_EQ(app.settings().GetString("PLAYER_STATE"), "3;12");
    }
    const std::string settings = c.named ? "named/settings.json" : "home/.config/platformer/settings.json";
    const std::string progress = c.named ? "named/progress.json" : "data/platformer/progress.json";
    EXPECT_EQ(json::parse(d.Read(settings)), json({{"VOLUME", 2}}));
    EXPECT_EQ(json::parse(d.Read(progress)), json({{"COINS", 250}, {"POINTS3", 4000}, {"PLAYER_STATE", "3;12"}}));
    // The earlier file must be gone once its values are in the two new ones.
    EXPECT_FALSE(d.Exists(earlier));
    // Only the desktop case has folders to clear away: both nested Platformer folders go. A named
    // folder stays, since it now holds the new files.
    if (!c.named) {
      EXPECT_FALSE(d.Exists("data/Platformer")) << "the earlier folders were left empty";
    }
  }
}

}  // namespace
