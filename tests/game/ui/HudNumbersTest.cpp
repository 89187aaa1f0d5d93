// The HUD's numbers beside its bars, in the real level scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiSystem.h"
#include "game/ui/GameMenusController.h"
#include "tests/game/ui/LevelScene.h"

namespace {

using leveltest::LevelScene;

class HudNumbers : public LevelScene {
 protected:
  GameMenusController& Menus() { return *GameManager::Instance().gameMenusController; }
};

TEST_F(HudNumbers, EachBarShowsItsNumberAndTheCaptionsStay) {
  prefs.SetInt(StaticStrings::PrefsCoins, 42);
  Play(1);
  EXPECT_EQ(Label("timeNumber"), std::to_string(Player().GetTime()));
  EXPECT_EQ(Label("scoreNumber"), "0");
  EXPECT_EQ(Label("coinsNumber"), "42");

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

  for (auto [caption, text] : {std::pair{"timeText", "Time"}, std::pair{"scoreText", "Score"}, std::pair{"coinsText", "Coins"}})
    EXPECT_EQ(Label(caption), text);
}

TEST_F(HudNumbers, NumbersOverlapNothingAtAnyWindowShape) {
  Play(1);
  std::vector<std::string> parts = {"ProgressBar", "CompletedText", "PauseButton", "StoreButton"};
  for (const char* kind : {"time", "score", "coins"})
    for (const char* part : {"Bar", "Icon", "Text", "Number"}) parts.push_back(std::string(kind) + part);
  for (engine::Vec2 window : {engine::Vec2{1280, 741}, engine::Vec2{800, 600}, engine::Vec2{2400, 800},
                              engine::Vec2{720, 1280}}) {
    engine::UiSystem::Of(scenes).SetViewport(window);
    for (const std::string& mine : parts) {
      if (mine.find("Number") == std::string::npos) continue;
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

}  // namespace
