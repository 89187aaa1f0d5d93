// The HUD's numbers beside its bars and the speedrun clock, in the real level scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiSystem.h"
#include "game/ui/GameMenusController.h"
#include "game/ui/SpeedrunTimer.h"
#include "tests/game/ui/LevelScene.h"

namespace {

using leveltest::LevelScene;

// Plays real levels through LevelScene and checks the labels, rectangles and saved bests they
// leave behind. A test sets its preferences first, then calls Play, then drives time with Run and
// reads the results back. The destructor clears the run total because GameManager is a single
// shared instance, so seconds left by one test would otherwise count in the next.
class HudNumbers : public LevelScene {
 protected:
  GameMenusController& Menus() { return *GameManager::Instance().gameMenusController; }
  SpeedrunTimer& Clock() { return *Named("SpeedrunTimer").GetComponent<SpeedrunTimer>(); }
  // The saved best in hundredths of a second, as text. A level with no saved best reads "0".
  std::string Best(int level) { return std::to_string(prefs.GetInt("SPEEDRUN_BEST" + std::to_string(level))); }
  ~HudNumbers() override { GameManager::Instance().speedrunRunSeconds = 0; }
};

TEST_F(HudNumbers, EachBarShowsItsNumberAndTheCaptionsStay) {
  prefs.SetInt(StaticStrings::PrefsCoins, 42);
  Play(1);
  EXPECT_EQ(Label("timeNumber"), std::to_string(Player().GetTime()));
  EXPECT_EQ(Label("scoreNumber"), "0");
  EXPECT_EQ(Label("coinsNumber"), "42");

  // With false the amount is added to the total: 42 coins and 1 more read 43. With true, further
  // down, it replaces the total, so 900 reads 900 and not 943.
  Menus().UpdateScoreText(150, false);
  Menus().UpdateCoinsText(1, false);
  EXPECT_EQ(Label("scoreNumber"), "150");
  EXPECT_EQ(Label("coinsNumber"), "43");
  // The level timer ticks twice a second; the number follows every tick.
  int before = Player().GetTime();
  Run(1.0);
  EXPECT_EQ(Player().GetTime(), before - 2);
  EXPECT_EQ(Label("timeNumber"), std::to_string(Player().GetTime()));
  // Past the bars' ends the numbers go on: a full bar still reads exactly.
  Menus().UpdateScoreText(123456, true);
  Menus().UpdateCoinsText(900, true);
  EXPECT_EQ(Label("scoreNumber"), "123456");
  EXPECT_EQ(Label("coinsNumber"), "900");
  EXPECT_FLOAT_EQ(Menus().coinsFill(), 1.0f);
  Menus().UpdateTimeText(-3);
  EXPECT_EQ(Label("timeNumber"), "0");

  // Checked after all the updates, so a number written into a caption's label by mistake would
  // show here.
  for (auto [caption, text] : {std::pair{"timeText", "Time"}, std::pair{"scoreText", "Score"}, std::pair{"coinsText", "Coins"}})
    EXPECT_EQ(Label(caption), text);
}

TEST_F(HudNumbers, NumbersAndClockOverlapNothingAtAnyWindowShape) {
  prefs.SetInt(SpeedrunTimer::kSwitchKey, 1);
  Play(1);
  // This map has no flag, so its level hides the progress bar; laid out, it must fit too.
  GameManager::Instance().gameMenusController->ProgressBar->SetActive(true);
  std::vector<std::string> parts = {"ProgressBar", "CompletedText", "PauseButton", "StoreButton", "SpeedrunTimer"};
  for (const char* kind : {"time", "score", "coins"})
    for (const char* part : {"Bar", "Icon", "Text", "Number"}) parts.push_back(std::string(kind) + part);
  for (engine::Vec2 window : {engine::Vec2{1280, 741}, engine::Vec2{800, 600}, engine::Vec2{2400, 800},
                              engine::Vec2{720, 1280}}) {
    // The viewport must be set before any rectangle is read, since the layout depends on the
    // window's shape.
    engine::UiSystem::Of(scenes).SetViewport(window);
    for (const std::string& mine : parts) {
      // Only the numbers and the clock are held against every other part; a bar and its own icon
      // may overlap.
      if (mine.find("Number") == std::string::npos && mine != "SpeedrunTimer") continue;
      engine::Rect a = Named(mine.c_str()).GetComponent<engine::RectTransform>()->screenRect();
      EXPECT_GT(a.w, 0) << mine;
      for (const std::string& other : parts) {
        if (other == mine) continue;
        engine::Rect b = Named(other.c_str()).GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_FALSE(a.Overlaps(b)) << mine << " overlaps " << other << " in a " << window.x << "x" << window.y
                                    << " window";
      }
    }
  }
}

TEST_F(HudNumbers, SpeedrunClockIsOffUnlessSwitchedOn) {
  Play(1);
  EXPECT_EQ(scenes.Find("SpeedrunTimer"), nullptr) << "shown while switched off";
  Run(1.0);
  // Finishing a level with the clock off must save no best and add nothing to the run.
  Player().LevelFinished(false);
  Run(0.1);
  EXPECT_EQ(Best(1), "0");
  EXPECT_EQ(GameManager::Instance().speedrunRunSeconds, 0);
}

TEST_F(HudNumbers, SpeedrunClockCountsGameTimeOnly) {
  prefs.SetInt(SpeedrunTimer::kSwitchKey, 1);
  Play(1);
  ASSERT_TRUE(Named("SpeedrunTimer").activeSelf());
  // Later readings are compared with this one, so time that passed inside Play does not matter.
  int start = Clock().levelHundredths();
  Run(1.0);
  EXPECT_EQ(Clock().levelHundredths(), start + 100);
  // Neither the pause panel nor the store counts.
  Menus().PauseGame();
  Run(2.0);
  Menus().ResumeGame();
  Menus().ShowStoreGUI();
  Run(1.5);
  Menus().ResumeGame();
  Run(0.5);
  int level = Clock().levelHundredths();
  // 1.0 s before the pause and 0.5 s after the store make 150; the 2.0 s and 1.5 s between them
  // are left out.
  EXPECT_EQ(level, start + 150);
  EXPECT_EQ(Clock().runHundredths(), level);
  char shown[24];
  // Format fills the buffer and returns the length, which bounds the string.
  EXPECT_EQ(Label("SpeedrunLevelText"), std::string(shown, SpeedrunTimer::Format(level, shown)));
}

TEST_F(HudNumbers, FinishKeepsTheBestAndTheRunGoesOnAcrossAttempts) {
  prefs.SetInt(SpeedrunTimer::kSwitchKey, 1);
  Play(1);
  Run(2.0);
  Player().LevelFinished(false);
  Run(1.0);  // stopped at the finish
  int first = Clock().levelHundredths();
  // The clock still equals the best saved at the finish, although another second has run since.
  EXPECT_EQ(Best(1), std::to_string(first));
  char best[24];
  EXPECT_NE(Label("SpeedrunRunText").find("Best " + std::string(best, SpeedrunTimer::Format(first, best))),
            std::string::npos)
      << Label("SpeedrunRunText");

  // A slower attempt keeps the best; the run adds both attempts.
  Play(1);
  Run(3.0);
  Player().LevelFinished(false);
  Run(0.1);
  int second = Clock().levelHundredths();
  EXPECT_GT(second, first);
  EXPECT_EQ(Best(1), std::to_string(first));
  // Each time is cut to whole hundredths, so the sum may be one short: 2.006 s and 3.006 s give
  // 200 + 300, but together 501.
  EXPECT_NEAR(Clock().runHundredths(), first + second, 1);

  // A faster one replaces it; one begun at a checkpoint never does.
  prefs.SetInt("SPEEDRUN_BEST1", first + 500);
  // The stored best is now five seconds slower than the first attempt, so this half second of play
  // beats it.
  Play(1);
  Run(0.5);
  Player().LevelFinished(false);
  Run(0.1);
  int third = Clock().levelHundredths();
  EXPECT_EQ(Best(1), std::to_string(third));

  GameManager::Instance().checkpointReached = true;
  prefs.SetInt("SPEEDRUN_BEST1", 5000);
  prefs.SetString(StaticStrings::PrefsPlayerState, "1;1");
  scenes.LoadSceneNow("GameScene");
  // One second would easily beat the stored 5000, which is 50 s, so only the checkpoint start can
  // keep that best in place.
  Run(1.0);
  Player().LevelFinished(false);
  Run(0.1);
  EXPECT_EQ(Best(1), "5000");

  // The menu button ends the run.
  Menus().GoToMenu();
  EXPECT_EQ(GameManager::Instance().speedrunRunSeconds, 0);
}

// Hundredths are cut, not rounded: 59.999 stays 0:59.99. A value a hair under a whole hundredth,
// as 0.999999999, still counts as full, negative time reads as zero, and minutes run past 59
// without turning into hours.
TEST(SpeedrunFormat, MinutesSecondsHundredths) {
  struct Case {
    double seconds;
    const char* shown;
  } cases[] = {{0, "0:00.00"}, {-1, "0:00.00"}, {0.999999999, "0:01.00"}, {59.999, "0:59.99"},
               {61.5, "1:01.50"}, {3600 * 12 + 0.07, "720:00.07"}};
  for (const Case& c : cases) {
    char out[24];
    int n = SpeedrunTimer::Format(SpeedrunTimer::Hundredths(c.seconds), out);
    EXPECT_EQ(std::string(out, n), c.shown) << c.seconds;
  }
}

}  // namespace
