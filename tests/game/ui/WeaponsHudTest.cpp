// The HUD's weapon buttons on the real level scene: pressing them fires, the labels count
// down while the weapons are limited and show "+" while they are free, and a spent
// weapon's button is dimmed and fires nothing.
#include "engine/ui/Button.h"
#include "tests/game/ui/LevelScene.h"

namespace {

using leveltest::LevelScene;

class WeaponsHud : public LevelScene {
 protected:
  void Click(const char* button) {
    ASSERT_TRUE(engine::ClickButtonByName(scenes, button)) << button;
    Frame();
  }
};

TEST_F(WeaponsHud, LimitedWeaponsCountDownOnTheLabelsUntilSpent) {
  Play(2);  // big, not shooting: the weapons are limited
  Run(2.5);
  ASSERT_FALSE(StaticStrings::UnlimitedWeapons);
  struct Case {
    const char* button;
    const char* label;
    const char* clone;
    int GameManager::*counter;
  };
  for (const Case& c : {Case{"Leaser_Button", "LeaserVal", "Leaser(Clone)", &GameManager::LeaserVal},
                        Case{"Fire_Button", "FlameVal", "Fire_flame(Clone)", &GameManager::FlameVal},
                        Case{"bomb_Button", "BombVal", "Boom(Clone)", &GameManager::BombVal}}) {
    SCOPED_TRACE(c.button);
    GameManager& gm = GameManager::Instance();
    EXPECT_EQ(Label(c.label), "3");
    EXPECT_EQ(Alpha(c.button), 1.0f);
    for (int left = 2; left >= 0; --left) {
      Click(c.button);
      EXPECT_EQ(Count(c.clone), 1) << "a press fires";
      EXPECT_EQ(gm.*c.counter, left);
      EXPECT_EQ(Label(c.label), std::to_string(left)) << "the label counts down at once";
      Click(c.button);
      EXPECT_EQ(gm.*c.counter, left) << "one at a time: a second press while it lasts spends nothing";
      Run(4.2);  // the laser and flame last 1 s, a bomb 4 s
      ASSERT_EQ(Count(c.clone), 0);
    }
    EXPECT_EQ(Alpha(c.button), 0.5f) << "spent: dimmed by the next refresh";
    Click(c.button);
    EXPECT_EQ(Count(c.clone), 0) << "spent: nothing fires";
    EXPECT_EQ(Alpha(c.button), 0.5f);
  }
}

TEST_F(WeaponsHud, WhileTheShotIsReadyTheWeaponsAreFreeAndShowPlus) {
  Play(3);
  Run(2.5);
  ASSERT_TRUE(StaticStrings::UnlimitedWeapons);
  GameManager& gm = GameManager::Instance();
  for (const char* label : {"LeaserVal", "FlameVal", "BombVal"}) EXPECT_EQ(Label(label), "+") << label;
  gm.LeaserVal = 0;
  Run(1);
  EXPECT_EQ(Alpha("Leaser_Button"), 1.0f) << "free: a spent weapon still fires";
  Click("Leaser_Button");
  EXPECT_EQ(Count("Leaser(Clone)"), 1);
  EXPECT_EQ(gm.LeaserVal, 0) << "never below 0";
}

}  // namespace
