// The player's pick-ups, sizes, blink, checkpoints, trampoline and death effect.
#include "engine/services/SettingsStore.h"
#include "game/objects/Trampoline.h"
#include "tests/game/enemies/EnemyWorld.h"

using engine::Key;
using namespace enemytest;

namespace {

class PlayerLife : public EnemyWorld {
 protected:
  engine::Vec3 AtBody() const { return Pos() + engine::Vec3{0, 0.5f, 0}; }
};

TEST_F(PlayerLife, EveryCoinCountsAlsoSeveralInOneStep) {
  BuildFlat(3);
  int coins = gm.coins;
  engine::Handle<engine::GameObject> a = Trigger("Coin", "Coin", AtBody());
  engine::Handle<engine::GameObject> b = Trigger("Coin", "Coin", AtBody());
  engine::Handle<engine::GameObject> c = Trigger("Coin", "Coin", AtBody());
  Frames(3);
  EXPECT_EQ(gm.coins, coins + 3);
  EXPECT_EQ(gm.score, 150);
  EXPECT_EQ(Played("coinClip"), 3);
  EXPECT_FALSE(a || b || c) << "all taken";
}

TEST_F(PlayerLife, PickUpsScoreInTheirOrder) {
  struct Case {
    const char* tag;
    int score, size;
  };
  const Case cases[] = {{"Diamond", 350, 1}, {"Shield", 250, 1}, {"Mushroom", 100, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    BuildFlat(3);
    engine::Handle<engine::GameObject> item = Trigger(c.tag, c.tag, AtBody());
    Seconds(0.5);
    EXPECT_EQ(gm.score, c.score);
    EXPECT_FALSE(item);
    EXPECT_EQ(player->GetLifesCount(), c.size);
    EXPECT_FALSE(player->GetProtected()) << "the shield pick-up grants nothing by itself";
  }
}

// A mushroom placed by the test: the player grows in five steps of 0.06 s, hanging
// still; at size 3 another one replays the colour flicker and keeps the size.
TEST_F(PlayerLife, AMushroomGrowsThePlayerInStepsAndAtThreeOnlyFlickers) {
  BuildFlat(3);
  Trigger("Mushroom", "Mushroom", AtBody());
  Frames(2);
  EXPECT_EQ(player->GetLifesCount(), 2);
  EXPECT_TRUE(player->GetGrowingUp());
  EXPECT_TRUE(player->GetProtected());
  EXPECT_TRUE(body->isKinematic()) << "he hangs still while he grows";
  EXPECT_EQ(Played("playerGrowupClip"), 1);
  Seconds(0.35);
  EXPECT_FALSE(player->GetGrowingUp());
  EXPECT_FALSE(player->GetProtected());
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FLOAT_EQ(player->transform().localScale().y, 0.9f) << "big";

  Trigger("Mushroom", "Mushroom", AtBody());
  Seconds(0.5);
  EXPECT_EQ(player->GetLifesCount(), 3);
  EXPECT_TRUE(player->GetCanShot());
  EXPECT_EQ(player->GetPlayerColor(), 1);
  Trigger("Mushroom", "Mushroom", AtBody());
  Frames(2);
  EXPECT_TRUE(player->GetGrowingUp()) << "the flicker again";
  Seconds(0.5);
  EXPECT_EQ(player->GetLifesCount(), 3);
  EXPECT_EQ(player->GetPlayerColor(), 1) << "ends in the shooting colour";
}

// A hit at size 3 goes straight to 1: no shooting, normal colour, and 1.6 s of blinking
// during which a trap does no harm; after it the trap kills.
TEST_F(PlayerLife, AHitAtThreeGoesToOneAndTheBlinkProtectsFromTraps) {
  BuildFlat(3);
  player->IncreaseLifeTo(3);
  Seconds(0.5);
  Trigger("Spikes", "Trap", AtBody(), {3, 1});
  ASSERT_TRUE(Until([&] { return player->GetLifesCount() == 1; }, 0.2));
  EXPECT_EQ(player->GetLifesCount(), 1);
  EXPECT_FALSE(player->GetCanShot());
  EXPECT_EQ(player->GetPlayerColor(), 0);
  EXPECT_EQ(Played("playerDecreaseLifeClip"), 1);
  Seconds(0.35);
  EXPECT_FLOAT_EQ(player->transform().localScale().y, 0.55f) << "small after the shrink";
  EXPECT_TRUE(player->GetProtected()) << "blinking";
  Seconds(1.0);
  EXPECT_FALSE(player->GetDead()) << "standing in the trap while blinking";
  ASSERT_TRUE(Until([&] { return player->GetDead(); }, 0.6)) << "the blink ends after 1.6 s";
  auto* effect = player->gameObject().FindChild("dieEffect");
  EXPECT_FLOAT_EQ(effect->transform().localScale().x, 1) << "the death burst shows";
  EXPECT_TRUE(effect->GetComponent<engine::SpriteRenderer>()->sprite().valid());
}

TEST_F(PlayerLife, ACheckpointRecordsTheRestartAndSavesTheCoins) {
  BuildFlat(3);
  gm.coins = 7;
  gm.score = 420;
  engine::Handle<engine::GameObject> flag = Trigger("Checkpoint", "Checkpoint", {5, kGroundY + 1, 0}, {1, 2});
  Press(Key::Right);
  ASSERT_TRUE(Until([&] { return gm.checkpointReached; }, 2));
  Release(Key::Right);
  EXPECT_FLOAT_EQ(gm.checkpointPosition.x, 5);
  EXPECT_FLOAT_EQ(gm.checkpointPosition.y, kGroundY + 1);
  EXPECT_EQ(gm.scoreCheckpoint, 420);
  EXPECT_EQ(gm.checkpointMinMapBounds, gm.mapBoundsMin);
  EXPECT_EQ(app.settings().GetInt(StaticStrings::PrefsCoins), 7);
  Frames(1);
  EXPECT_FALSE(flag);
}

// A four-frame trampoline: 0.1 s a frame, 0.3 lower with each of the three after the
// first, then the launch at (0, 60) if the player is still on it.
TEST_F(PlayerLife, AFourFrameTrampolineLaunchesAfterFourTenthsLoweredByNineTenths) {
  BuildFlat(3);
  engine::GameObject* t = Place("Trampoline", {8, kGroundY + 1, 0});
  auto* tr = t->GetComponent<Trampoline>();
  ASSERT_EQ(tr->sprites.size(), 4u);
  Frames(2);
  player->transform().SetPosition({8.5f, kGroundY + 1.4f, 0});
  ASSERT_TRUE(Until([&] { return tr->isStarted(); }, 1));
  Frames(1);  // he settles on the spring
  float y0 = Pos().y;
  EXPECT_NEAR(y0, kGroundY + 1.2f, 0.02f) << "standing on the relaxed spring";
  EXPECT_EQ(Played("trampoline1Clip"), 1);
  float lowest = y0;
  bool launched = false;
  int frames = 0;
  for (; frames < 60 && !launched; ++frames) {
    app.Frame();
    lowest = std::min(lowest, Pos().y);
    launched = Vel().y > 50;
  }
  ASSERT_TRUE(launched);
  EXPECT_NEAR(frames / 60.0, 0.4 - 2 / 60.0, 0.03) << "0.4 s after the first contact";
  EXPECT_NEAR(y0 - lowest, 0.9f, 0.05f);
  EXPECT_EQ(Played("trampoline2Clip"), 1);
  EXPECT_FALSE(tr->isStarted());

  // One who steps off before the end is not thrown.
  player->transform().SetPosition({3, kGroundY, 0});
  body->SetVelocity({0, 0});
  Seconds(0.5);
  player->transform().SetPosition({8.5f, kGroundY + 1.4f, 0});
  body->SetVelocity({0, 0});
  ASSERT_TRUE(Until([&] { return tr->isStarted(); }, 2));
  player->transform().SetPosition({3, kGroundY, 0});
  Seconds(0.5);
  EXPECT_FALSE(tr->isStarted());
  EXPECT_LT(Vel().y, 1);
  EXPECT_EQ(Played("trampoline2Clip"), 1);
}

}  // namespace
