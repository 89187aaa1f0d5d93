/*
 * Checks the rules by which the game manager keeps progress: stars, best scores, unlocked levels,
 * the player size carried between levels, the rate dialog, checkpoints and the sound switch. The
 * fixture points the one process-wide manager at a settings store in a temporary folder; a test
 * then sets fields or stored keys, calls a method and reads back the fields, the store or both.
 * Because the manager outlives each test, its store must be attached before a method saves
 * anything and detached before that store is destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "engine/services/SettingsStore.h"
#include "game/state/GameManager.h"
#include "game/state/StaticStrings.h"
#include "tests/support/TempDir.h"

namespace {

/// A fresh store and a game manager pointed at it, restored after each test.
class GameStateTest : public ::testing::Test {
 protected:
  // The temporary folder is declared before the store, so it already exists when the store takes
  // its path.
  GameStateTest() : prefs(dir.Path().string()), gm(GameManager::Instance()) {
    saved = gm.CurrentLevel;
    gm.SetPrefs(&prefs);
    // The manager still holds whatever an earlier test left, so the fields these tests rely on get
    // known values.
    gm.CurrentLevel = 1;
    gm.score = 0;
    gm.maxScore = 0;
    gm.coins = 0;
  }
  ~GameStateTest() override {
    // Runs before the members are destroyed, so the manager never points at a dead store.
    gm.SetPrefs(nullptr);
    gm.CurrentLevel = saved;
  }
  testutil::TempDir dir{"game-state"};
  engine::SettingsStore prefs;
  GameManager& gm;
  int saved = 1;
};

TEST_F(GameStateTest, FirstUseDefaultsAndReset) {
  GameManager& g = GameManager::Instance();
  EXPECT_TRUE(g.canSlideWorlds);
  // Emptied so that the refill to 3 by Reset() can be seen below.
  g.LeaserVal = g.BombVal = g.FlameVal = 0;
  g.mapBoundsMin = 5;
  g.mapBoundsMax = 50;
  g.coins = 12;
  g.score = 300;
  g.checkpointReached = true;
  g.Reset();
  EXPECT_EQ(g.mapBoundsMin, 0);
  EXPECT_EQ(g.mapBoundsMax, 50) << "Reset keeps the right bound";
  EXPECT_EQ(g.coins, 12);
  EXPECT_EQ(g.score, 0);
  EXPECT_FALSE(g.checkpointReached);
  EXPECT_EQ(g.LeaserVal, 3);
  EXPECT_EQ(g.BombVal, 3);
  EXPECT_EQ(g.FlameVal, 3);
}

TEST_F(GameStateTest, StarsAtTheThresholds) {
  struct Case { int score, max, stars; };
  // The limits are 60 % and 75 % of the maximum, both inclusive: of 3700 they are 2220 and 2775,
  // so 2774 still gives two stars. A maximum of 0 gives three stars.
  for (Case c : {Case{0, 0, 3}, Case{599, 1000, 1}, Case{600, 1000, 2}, Case{749, 1000, 2}, Case{750, 1000, 3},
                 Case{2220, 3700, 2}, Case{2775, 3700, 3}, Case{2774, 3700, 2}})
    EXPECT_EQ(GameManager::StarsFor(c.score, c.max), c.stars) << c.score << "/" << c.max;
}

TEST_F(GameStateTest, LevelFinishStoresBestStarsUnlocksCoinsAndSize) {
  gm.CurrentLevel = 12;
  gm.maxScore = 1000;
  gm.score = 800;
  gm.coins = 42;
  gm.checkpointReached = true;
  // 800 of 1000 is 80 %, hence three stars. The argument is the player's size, not a star count;
  // it is stored with the level as "3;12".
  auto r = gm.SaveLevelFinish(3);
  EXPECT_TRUE(r.newBest);
  EXPECT_EQ(r.stars, 3);
  EXPECT_FALSE(gm.checkpointReached);
  EXPECT_EQ(prefs.GetInt("POINTS12"), 800);
  EXPECT_EQ(prefs.GetInt("STARS12"), 3);
  EXPECT_EQ(prefs.GetInt("MAX_UNLOCKED_LVL"), 13);
  EXPECT_EQ(prefs.GetInt("UNLOCKED_LEVELS13"), 1);
  EXPECT_EQ(prefs.GetInt("COINS"), 42);
  EXPECT_EQ(prefs.GetString("PLAYER_STATE"), "3;12");

  // A lower score with more stars changes neither best nor stars.
  gm.maxScore = 100;
  gm.score = 700;
  r = gm.SaveLevelFinish(1);
  EXPECT_FALSE(r.newBest);
  // The result reports the stored best, not the score just made.
  EXPECT_EQ(r.best, 800);
  EXPECT_EQ(prefs.GetInt("POINTS12"), 800);
  EXPECT_EQ(prefs.GetInt("STARS12"), 3);
}

TEST_F(GameStateTest, FinishingTheLastLevelUnlocksBeyondButKeepsTheMaximum) {
  // 80 is the last level. Its finish still writes the unlock key of level 81, but the highest
  // unlocked level is not raised past 80.
  gm.CurrentLevel = 80;
  prefs.SetInt("MAX_UNLOCKED_LVL", 80);
  gm.SaveLevelFinish(1);
  EXPECT_EQ(prefs.GetInt("MAX_UNLOCKED_LVL"), 80);
  EXPECT_EQ(prefs.GetInt("UNLOCKED_LEVELS81"), 1);
}

// A finish never stores a size state below small (a dead player's 0) or above the top one.
TEST_F(GameStateTest, AFinishStoresOnlySizesOneToThree) {
  gm.CurrentLevel = 10;
  // 0 and -2 are raised to 1 and 7 is lowered to 3; the second number is the level just finished.
  for (auto [size, stored] : {std::pair{0, "1;10"}, {-2, "1;10"}, {2, "2;10"}, {7, "3;10"}}) {
    gm.SaveLevelFinish(size);
    EXPECT_EQ(prefs.GetString("PLAYER_STATE"), stored) << size;
  }
}

TEST_F(GameStateTest, NextWorldAfterABoss) {
  // A world spans 20 levels and the result is the first level of the next one, so levels 1, 10 and
  // 20 all lead to 21 and level 40 leads to 41.
  EXPECT_EQ(GameManager::NextWorldFirstLevel(20), 21);
  EXPECT_EQ(GameManager::NextWorldFirstLevel(10), 21);
  EXPECT_EQ(GameManager::NextWorldFirstLevel(1), 21);
  EXPECT_EQ(GameManager::NextWorldFirstLevel(40), 41);
  gm.CurrentLevel = 60;
  gm.UnlockNextWorld();
  EXPECT_EQ(prefs.GetInt("UNLOCKED_LEVELS61"), 1);
}

TEST_F(GameStateTest, PlayerSizeCarriesToTheSameOrNextLevelOnly) {
  struct Case { const char* stored; int level; int size; };
  // The stored size holds up to one level past the stored level: "3;12" gives 3 at levels 1, 12
  // and 13 but 1 at level 14. A missing or extra part, a non-number or a size of 9 falls back to
  // 1.
  for (Case c : {Case{"3;12", 1, 3}, Case{"3;12", 12, 3}, Case{"3;12", 13, 3}, Case{"3;12", 14, 1},
                 Case{"2;5", 6, 2}, Case{"", 1, 1}, Case{"3", 1, 1}, Case{"x;12", 1, 1}, Case{"3;y", 1, 1},
                 Case{"9;1", 1, 1}, Case{"3;12;4", 1, 1}}) {
    prefs.SetString("PLAYER_STATE", c.stored);
    gm.CurrentLevel = c.level;
    EXPECT_EQ(gm.PlayerSizeAtLevelStart(), c.size) << "\"" << c.stored << "\" at level " << c.level;
  }
  gm.ClearPlayerState();
  EXPECT_EQ(prefs.GetString("PLAYER_STATE"), "");
}

TEST_F(GameStateTest, MainMenuStartPicksTheLevel) {
  struct Case { int stored; bool present; int level; int after; };
  // A missing or negative value becomes 1, 49 is moved on to 50, and others stay. The chosen level
  // is also written back to the store.
  for (Case c : {Case{0, false, 1, 1}, Case{-3, true, 1, 1}, Case{49, true, 50, 50}, Case{50, true, 50, 50},
                 Case{7, true, 7, 7}}) {
    prefs.DeleteAll();
    if (c.present) prefs.SetInt("MAX_UNLOCKED_LVL", c.stored);
    gm.MainMenuStart();
    EXPECT_EQ(gm.CurrentLevel, c.level) << c.stored;
    EXPECT_EQ(prefs.GetInt("MAX_UNLOCKED_LVL"), c.after) << c.stored;
  }
}

TEST_F(GameStateTest, RateDialogEverySeventhCompletionUntilRated) {
  std::vector<int> shownAt;
  for (int i = 1; i <= 14; ++i)
    if (gm.CountRateDialog()) shownAt.push_back(i);
  // The counter goes back to 0 each time the dialog is due, so the second showing comes seven
  // completions after the first.
  EXPECT_EQ(shownAt, (std::vector<int>{7, 14}));
  EXPECT_EQ(prefs.GetInt("RATE_DIALOG_SHOW_COUNT"), 0);
  prefs.SetInt("RATE_WAS_DONE", 1);
  // Seven calls cover a full round, so the dialog would have come up if the rating were not
  // remembered.
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(gm.CountRateDialog());
}

TEST_F(GameStateTest, CheckpointSnapshotAndCoins) {
  gm.mapBoundsMin = 3;
  gm.mapBoundsMax = 40;
  gm.score = 1200;
  gm.coins = 9;
  // Bounds, score and coins are not passed in: the call takes them from the manager's own fields
  // set above, and writes the coins to the store at once.
  gm.RecordCheckpoint({30, -5}, true, false, {"bg/a", "bg/b"}, nullptr);
  EXPECT_TRUE(gm.checkpointReached);
  EXPECT_EQ(gm.checkpointPosition, (engine::Vec2{30, -5}));
  EXPECT_EQ(gm.checkpointMinMapBounds, 3);
  EXPECT_EQ(gm.checkpointMaxMapBounds, 40);
  EXPECT_TRUE(gm.checkpointExitedBonus);
  EXPECT_EQ(gm.scoreCheckpoint, 1200);
  EXPECT_EQ(gm.checkpointBackgroundSprites.size(), 2u);
  EXPECT_EQ(prefs.GetInt("COINS"), 9);
}

TEST_F(GameStateTest, SoundSwitch) {
  EXPECT_FALSE(gm.SoundOff());
  EXPECT_TRUE(gm.ToggleSound());
  // The stored value runs against its name: 1 means the sound is off. ToggleSound() returns the
  // new "off" state, so it agrees with SoundOff().
  EXPECT_EQ(prefs.GetInt("SOUND_ENABLED"), 1);
  EXPECT_TRUE(gm.SoundOff());
  EXPECT_FALSE(gm.ToggleSound());
  EXPECT_EQ(prefs.GetInt("SOUND_ENABLED"), 0);
}

TEST(StaticStringsTest, DefaultsAndKeyNames) {
  EXPECT_EQ(StaticStrings::LevelsCount, 80);
  EXPECT_EQ(StaticStrings::TimeForLevel, 400);
  EXPECT_EQ(StaticStrings::getReadyText, "Get Ready!\nLevel");
  EXPECT_EQ(StaticStrings::purchaseFailedText, "Not enought coins!");
  EXPECT_EQ(StaticStrings::PrefsRateDialog, "RATE_DIALOG_SHOW_COUNT");
  // A per-level key is the prefix followed directly by the level number.
  EXPECT_EQ(GameManager::LevelKey(StaticStrings::PrefsPoints, 12), "POINTS12");
}

}  // namespace
