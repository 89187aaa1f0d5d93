// Question blocks and bricks struck from below, and what comes out of them.
#include "game/objects/BlockComponents.h"
#include "game/objects/BlockPrizes.h"
#include "tests/game/enemies/EnemyWorld.h"

using engine::Key;
using namespace enemytest;

namespace {

class Blocks : public EnemyWorld {
 protected:
  Blocks() { gm.blocks = 0; }  // the level builder's job in the game
  /// The block's tile lies 4 above the ground, its left edge at x.
  static constexpr float kBlockBottom = kGroundY + 4;

  template <class B>
  B* PlaceBlock(const std::string& templ, float x, auto setUp) {
    engine::GameObject* go = Place(templ, {x, kBlockBottom + 1, 0});
    B* b = go->GetComponent<B>();
    setUp(*b);
    return b;
  }
  Block_Bonus* Question(float x, Enums::BonusType type) {
    return PlaceBlock<Block_Bonus>("BonusBlock", x, [type](Block_Bonus& b) { b.type = type; });
  }
  DestroyBlock* Brick(float x) {
    return PlaceBlock<DestroyBlock>("DestroyBlock", x, [](DestroyBlock&) {});
  }
  /// A held jump from where he stands; he comes back down.
  void Jump() {
    Press(Key::Space);
    Seconds(0.3);
    Release(Key::Space);
    Seconds(1.2);
  }
  void MakeBig() {
    player->IncreaseLife();
    Seconds(1);
    ASSERT_EQ(player->GetLifesCount(), 2);
  }
};

TEST_F(Blocks, ACoinBlockStruckFromBelowGivesOneCoinOnce) {
  BuildFlat(3);
  engine::Handle<Block_Bonus> block = Question(2.5f, Enums::BonusType::Coin);
  Frames(2);
  int score = gm.score, coins = gm.coins;
  Press(Key::Space);
  ASSERT_TRUE(Until([&] { return !block->active; }, 1)) << "the head meets the block on the way up";
  EXPECT_EQ(gm.coins, coins + 1) << "granted as the coin comes out";
  EXPECT_EQ(gm.score, score + 50);
  EXPECT_EQ(Played("hitBlockClip"), 1);
  EXPECT_EQ(Count("Coin_Bonus_Block(Clone)"), 1);
  Frames(3);
  engine::GameObject* coin = nullptr;
  for (auto& o : app.scenes().active().objects())
    if (o && o->name() == "Coin_Bonus_Block(Clone)") coin = o.get();
  ASSERT_TRUE(coin);
  EXPECT_GT(coin->transform().position().y, kBlockBottom + 1 + 2) << "it flies up out of the block";
  engine::GameObject* child = block->gameObject().FindChild("child");
  Release(Key::Space);
  Seconds(1.2);
  EXPECT_EQ(Count("Coin_Bonus_Block(Clone)"), 0) << "gone after its flight";
  EXPECT_NEAR(child->transform().position().y, kBlockBottom + 1, 1e-4) << "the bump ends where it began";
  EXPECT_EQ(gm.blocks, 1);

  Jump();  // a used block gives nothing more
  EXPECT_EQ(gm.coins, coins + 1);
  EXPECT_EQ(Played("hitBlockClip"), 1);
  EXPECT_EQ(gm.blocks, 1) << "the same block counts once";
}

TEST_F(Blocks, TheBlockIsHitStandingStillButNotFromAbove) {
  // His head pressed against the underside: the block reacts at a standing start.
  Build({{-10, kGroundY, 300, 2}}, {3, kGroundY});
  Frames(5);
  float headTop = Pos().y + 2 * player->transform().localScale().y;
  engine::Handle<Block_Bonus> low = PlaceBlock<Block_Bonus>("BonusBlock", 2.5f, [](Block_Bonus&) {});
  low->transform().SetPosition({2.5f, headTop + 1.05f, 0});
  Seconds(0.3);
  EXPECT_FALSE(low->active) << "standing still under it, head in its trigger";

  // A player dropped through a block's trigger from above does not hit it.
  engine::Handle<Block_Bonus> high = Question(10.5f, Enums::BonusType::Coin);
  high->gameObject().GetComponent<engine::BoxCollider2D>()->SetEnabled(false);  // he falls through
  Frames(2);
  player->transform().SetPosition({11, kBlockBottom + 2, 0});
  body->SetVelocity({0, -5});
  Seconds(1);
  EXPECT_TRUE(high->active);
}

TEST_F(Blocks, AMushroomWalksOutAndMakesTheSmallPlayerBig) {
  BuildFlat(3);
  ASSERT_EQ(player->GetLifesCount(), 1);
  engine::Handle<Block_Bonus> block = Question(2.5f, Enums::BonusType::Mushroom);
  Frames(2);
  Jump();
  EXPECT_FALSE(block->active);
  EXPECT_EQ(Played("mushroomAppearClip"), 1);
  EXPECT_EQ(gm.coins, 0);
  EXPECT_EQ(player->GetLifesCount(), 1) << "not taken while it rises out of the block";
  // It walks right off the block and along the ground into him.
  player->transform().SetPosition({9, kGroundY, 0});
  body->SetVelocity({0, 0});
  ASSERT_TRUE(Until([&] { return player->GetLifesCount() == 2; }, 6)) << "it walked into him";
  EXPECT_EQ(gm.score, 100);
  EXPECT_EQ(Count("MushroomBonus(Clone)"), 0);

  // Big now: the same kind of block gives a flower.
  Question(5.5f, Enums::BonusType::Mushroom);
  player->transform().SetPosition({6, kGroundY, 0});
  body->SetVelocity({0, 0});
  Seconds(1.5);
  Jump();
  EXPECT_EQ(Count("Flower_Bonus_Block(Clone)"), 1);
  EXPECT_EQ(Count("MushroomBonus(Clone)"), 0);
}

TEST_F(Blocks, ASmallPlayerBumpsABrickAndABigOneBreaksIt) {
  BuildFlat(3);
  engine::Handle<DestroyBlock> brick = Brick(2.5f);
  Frames(2);
  Jump();
  ASSERT_TRUE(brick);
  EXPECT_TRUE(brick->active) << "a small player only bumps it";
  EXPECT_EQ(Played("hitBlockClip"), 1);
  EXPECT_EQ(Played("destroyBlockClip"), 0);
  EXPECT_EQ(gm.blocks, 1);

  MakeBig();
  Press(Key::Space);
  ASSERT_TRUE(Until([&] { return Count("DestroyBlockTile(Clone)") > 0; }, 1));
  EXPECT_EQ(Count("DestroyBlockTile(Clone)"), 4);
  EXPECT_EQ(Played("destroyBlockClip"), 1);
  Release(Key::Space);
  Seconds(0.3);
  EXPECT_FALSE(brick) << "gone 0.2 s after it broke";
  EXPECT_TRUE(Until([&] { return Count("DestroyBlockTile(Clone)") == 0; }, 8)) << "the pieces fall out of the level";
  EXPECT_EQ(gm.blocks, 1) << "bumped, then broken: one block";
}

// Killed by a bumped block, an enemy scores twice unless it flips away like one shot.
TEST_F(Blocks, AnEnemyOnABumpedBlockDies) {
  struct Case {
    bool flips;
    int score;
  };
  for (const Case c : {Case{true, 100}, Case{false, 200}}) {
    SCOPED_TRACE(c.flips);
    BuildFlat(3);
    // Three bricks in a row; the enemy stands on the middle one, over his head.
    for (float x : {1.5f, 2.5f, 3.5f}) Brick(x);
    Frames(2);
    engine::Handle<EnemyControllerBase> worm = Spawn("Worm", 3, kBlockBottom + 1);
    worm->flipAfterDieByBullet = c.flips;
    Frames(2);
    int score = gm.score;
    Jump();
    ASSERT_TRUE(worm);
    EXPECT_TRUE(worm->isDead());
    EXPECT_EQ(gm.score - score, c.score);
  }
}

}  // namespace
