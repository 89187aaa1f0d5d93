// Question blocks and bricks struck from below, and what comes out of them.
#include "game/objects/BlockComponents.h"
#include "game/objects/BlockPrizes.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ui/StoreGUIController.h"
#include "tests/game/enemies/EnemyWorld.h"

using engine::Key;
using namespace enemytest;

namespace {

// Fixture for the block tests: it places a block from its template, lets the player jump into it
// or calls Collision() directly, steps frames, and reads the results from the counters in `gm`,
// the clips played and the objects in the scene.
class Blocks : public EnemyWorld {
 protected:
  Blocks() { gm.blocks = 0; }  // the level builder's job in the game
  /// The block's tile lies 4 above the ground, its left edge at x.
  static constexpr float kBlockBottom = kGroundY + 4;

  // An object's position is the upper left corner of its tile, hence the + 1 over kBlockBottom.
  // `setUp` runs before another frame is stepped, so the fields it sets are there when the block
  // first updates. The pointer returned is raw; tests in which the block may vanish keep it in an
  // engine::Handle, which turns false once the object is gone.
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
  Block_Bonus_Hidden* Hidden(float x, Enums::BonusType type) {
    return PlaceBlock<Block_Bonus_Hidden>("HiddenBlock", x, [type](Block_Bonus_Hidden& b) { b.type = type; });
  }
  /// The height of the top of his head, standing on the ground.
  float HeadTop() const { return Pos().y + 2 * player->transform().localScale().y; }
  // Skips empty slots and objects already marked for destruction, so a prize that was just taken
  // is not found again. Spawned objects carry "(Clone)" in their name; with several alike the
  // first is returned.
  engine::GameObject* Find(const std::string& name) {
    for (auto& o : app.scenes().active().objects())
      if (o && o->name() == name && !o->isDestroyPending()) return o.get();
    return nullptr;
  }
  /// A short hop into a block just over his head; true once `hit` and he is back down.
  bool Hop(const std::function<bool()>& hit) {
    // The key is let go as soon as `hit` holds, which keeps the hop short. Landing needs both feet
    // contact and zero vertical speed, since speed alone also passes zero at the top of a hop. If
    // `hit` never holds within 0.5 s the result is false and the landing is not waited for.
    Press(Key::Space);
    bool ok = Until(hit, 0.5);
    Release(Key::Space);
    return ok && Until([&] { return player->GetFeetContact() > 0 && Vel().y == 0; }, 1);
  }
  /// A held jump from where he stands; he comes back down.
  void Jump() {
    // Fixed times, 1.5 s in all, with no check that he hit or landed; the caller checks the
    // outcome.
    Press(Key::Space);
    Seconds(0.3);
    Release(Key::Space);
    Seconds(1.2);
  }
  // Two lives is the big player. The second lets the change finish before the test goes on. The
  // ASSERT ends just this helper, not the test that called it.
  void MakeBig() {
    player->IncreaseLife();
    Seconds(1);
    ASSERT_EQ(player->GetLifesCount(), 2);
  }
};

TEST_F(Blocks, ACoinBlockStruckFromBelowGivesOneCoinOnce) {
  BuildFlat(3);
  // The left edge at 2.5 puts the tile over 2.5 to 3.5, with its middle right above a player at x
  // 3. The other tests use the same half tile offset.
  engine::Handle<Block_Bonus> block = Question(2.5f, Enums::BonusType::Coin);
  Frames(2);
  int score = gm.score, coins = gm.coins;
  Press(Key::Space);
  ASSERT_TRUE(Until([&] { return !block->active; }, 1)) << "the head meets the block on the way up";
  EXPECT_EQ(gm.coins, coins + 1) << "granted as the coin comes out";
  EXPECT_EQ(gm.score, score + 50);
  EXPECT_EQ(Played("hitBlockClip"), 1);
  EXPECT_EQ(Count("Coin_Bonus_Block(Clone)"), 1);
  // The coin needs a few frames of flight before its height says anything; on the frame of the hit
  // it has barely left the block.
  Frames(3);
  engine::GameObject* coin = nullptr;
  for (auto& o : app.scenes().active().objects())
    if (o && o->name() == "Coin_Bonus_Block(Clone)") coin = o.get();
  ASSERT_TRUE(coin);
  EXPECT_GT(coin->transform().position().y, kBlockBottom + 1 + 2) << "it flies up out of the block";
  // The bump moves this child and not the block's root, so the child is what has to be back at its
  // starting height below.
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
  // He has to settle on the ground first, because the block is then placed by the measured height
  // of his head.
  Frames(5);
  float headTop = Pos().y + 2 * player->transform().localScale().y;
  engine::Handle<Block_Bonus> low = PlaceBlock<Block_Bonus>("BonusBlock", 2.5f, [](Block_Bonus&) {});
  // The position is the tile's top, so the underside ends up 0.05 over his head: clear of the
  // solid part, but within reach of the trigger.
  low->transform().SetPosition({2.5f, headTop + 1.05f, 0});
  Seconds(0.3);
  EXPECT_FALSE(low->active) << "standing still under it, head in its trigger";

  // A player dropped through a block's trigger from above does not hit it.
  engine::Handle<Block_Bonus> high = Question(10.5f, Enums::BonusType::Coin);
  // With the solid collider off the trigger alone is left, so if falling through could set the
  // block off, it would do so here.
  high->gameObject().GetComponent<engine::BoxCollider2D>()->SetEnabled(false);  // he falls through
  Frames(2);
  player->transform().SetPosition({11, kBlockBottom + 2, 0});
  // A speed set outright makes the direction certain: he is moving down from the moment he is
  // placed, one tile over the block's top.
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
  // Moving the transform does not stop the body, so the speed is cleared after each such move;
  // otherwise he would carry on from his last jump.
  body->SetVelocity({0, 0});
  ASSERT_TRUE(Until([&] { return player->GetLifesCount() == 2; }, 6)) << "it walked into him";
  EXPECT_EQ(gm.score, 100);
  EXPECT_EQ(Count("MushroomBonus(Clone)"), 0);

  // Big now: the same kind of block gives a flower.
  Question(5.5f, Enums::BonusType::Mushroom);
  player->transform().SetPosition({6, kGroundY, 0});
  body->SetVelocity({0, 0});
  // Gives him time to finish growing before he jumps; MakeBig waits for the same change.
  Seconds(1.5);
  Jump();
  // The block's type is still Mushroom: which object comes out depends on the player's size when
  // the block is struck.
  EXPECT_EQ(Count("Flower_Bonus_Block(Clone)"), 1);
  EXPECT_EQ(Count("MushroomBonus(Clone)"), 0);
}

TEST_F(Blocks, AWalkingMushroomHopsAwayFromABlockBumpedUnderIt) {
  BuildFlat(20);
  std::vector<DestroyBlock*> row;
  // Ten bricks side by side make a floor from 0.5 to 10.5 for the mushroom, while the player waits
  // at 20, out of its way.
  for (int i = 0; i < 10; ++i) row.push_back(Brick(0.5f + i));
  Frames(2);
  // Out of the first brick it walks right along the row.
  engine::Handle<engine::GameObject> mushroom = Place("MushroomBonus", {0.5f, kBlockBottom + 1, 0});
  auto* rb = mushroom->GetComponent<engine::Rigidbody2D>();
  Seconds(1.3);
  ASSERT_GT(rb->velocity().x, 4) << "walking right";
  // The brick a little ahead of it is bumped: it hops back, away from that brick.
  DestroyBlock* under = nullptr;
  // Waits for a brick whose left edge is 0.2 to 0.4 ahead of the mushroom's. Bricks lie 1 apart,
  // so one at most fits. At a little over 4 tiles a second the mushroom moves about 0.07 a frame,
  // so it cannot step over the 0.2 wide window between two checks.
  ASSERT_TRUE(Until(
      [&] {
        float mx = mushroom->transform().position().x;
        for (DestroyBlock* b : row) {
          float d = b->transform().position().x - mx;
          if (d > 0.2f && d < 0.4f) under = b;
        }
        return under != nullptr;
      },
      2));
  // Struck by a direct call, since timing a real jump to the right brick and the right frame would
  // be fragile.
  under->Collision();
  ASSERT_TRUE(Until([&] { return rb->velocity().y > 5; }, 0.2)) << "it hops";
  EXPECT_LT(rb->velocity().x, 0) << "away from the bumped brick";
  EXPECT_NEAR(rb->velocity().y, 9, 1);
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
  // Not Jump(): the pieces are counted as soon as they appear, and the brick's removal is timed
  // from that moment.
  Press(Key::Space);
  ASSERT_TRUE(Until([&] { return Count("DestroyBlockTile(Clone)") > 0; }, 1));
  EXPECT_EQ(Count("DestroyBlockTile(Clone)"), 4);
  EXPECT_EQ(Played("destroyBlockClip"), 1);
  Release(Key::Space);
  Seconds(0.3);
  EXPECT_FALSE(brick) << "gone 0.2 s after it broke";
  EXPECT_TRUE(Until([&] { return Count("DestroyBlockTile(Clone)") == 0; }, 8)) << "the pieces fall out of the level";
  // The brick was struck twice, small and then big, and a block may add to the count just once,
  // however it ends.
  EXPECT_EQ(gm.blocks, 1) << "bumped, then broken: one block";
}

// Killed by a bumped block, an enemy scores twice unless it flips away like one shot.
TEST_F(Blocks, AnEnemyOnABumpedBlockDies) {
  struct Case {
    bool flips;
    int score;
  };
  // The world is built anew for each case, and the score is compared as a difference, so points
  // from the first case cannot leak into the second.
  for (const Case c : {Case{true, 100}, Case{false, 200}}) {
    SCOPED_TRACE(c.flips);
    BuildFlat(3);
    // Three bricks in a row; the enemy stands on the middle one, over his head.
    for (float x : {1.5f, 2.5f, 3.5f}) Brick(x);
    Frames(2);
    // x 3 is the middle of the centre brick and the height is its top, so the worm stands right
    // over the brick the jump will bump.
    engine::Handle<EnemyControllerBase> worm = Spawn("Worm", 3, kBlockBottom + 1);
    worm->flipAfterDieByBullet = c.flips;
    Frames(2);
    int score = gm.score;
    Jump();
    // The dead worm must still exist 1.5 s after the jump began, because its state is read next.
    ASSERT_TRUE(worm);
    EXPECT_TRUE(worm->isDead());
    EXPECT_EQ(gm.score - score, c.score);
  }
}

TEST_F(Blocks, EveryBrickPictureSetHasItsArtAndAnUnknownOneIsDrawnAsSetZero) {
  BuildFlat(3);
  struct Case {
    int set, drawn;
    bool reported;
  };
  // Sets 0 to 3 have pictures; 4 and -1 are the nearest numbers on either side. Both must be drawn
  // as set 0 and logged, while the valid sets must log nothing.
  for (const Case c : {Case{0, 0, false}, Case{1, 1, false}, Case{2, 2, false}, Case{3, 3, false},
                       Case{4, 0, true}, Case{-1, 0, true}}) {
    SCOPED_TRACE(c.set);
    // Without this a report left by the case before would count for this one.
    engine::Log::ClearRecord();
    DestroyBlock* b = PlaceBlock<DestroyBlock>("DestroyBlock", 20, [&c](DestroyBlock& d) { d.spriteType = c.set; });
    Frames(1);
    std::string n = std::to_string(c.drawn);
    EXPECT_EQ(b->render->sprite().name(), "sprites/objects/brick/normal_" + n);
    EXPECT_EQ(b->emptySprite.name(), "sprites/objects/brick/used_" + n);
    // A right name proves little if the picture behind it failed to load, so that is checked
    // apart.
    EXPECT_TRUE(b->render->sprite().valid()) << "its art is there";
    EXPECT_EQ(engine::Log::Contains("brick picture set " + std::to_string(c.set) + " does not exist"), c.reported);
    // Removed at once because the next case puts its brick in the very same place.
    app.scenes().DestroyImmediate(&b->gameObject());
  }
}

TEST_F(Blocks, AHiddenBlockIsFoundOnlyByAHeadOnItsWayUp) {
  // Head pressed against its underside, standing still: nothing happens.
  Build({{-10, kGroundY, 300, 2}}, {3, kGroundY});
  Frames(5);
  engine::Handle<Block_Bonus_Hidden> low = Hidden(2.5f, Enums::BonusType::Coin);
  // The same 0.05 gap that sets off a question block at a standing start; a hidden block must stay
  // unfound there.
  low->transform().SetPosition({2.5f, HeadTop() + 1.05f, 0});
  Seconds(0.5);
  EXPECT_TRUE(low->active) << "standing still under it does not find it";
  EXPECT_EQ(gm.coins, 0);
  Jump();
  EXPECT_FALSE(low->active) << "his head, already under it, finds it on the way up";
  EXPECT_EQ(gm.coins, 1);
  // The first block and its counts are cleared so that the second half starts from zero. The
  // record of played clips is not cleared, which is why two hits are expected further down.
  app.scenes().DestroyImmediate(&low->gameObject());
  gm.coins = 0;
  gm.blocks = 0;

  // Jumping up into one finds it: it shows used, turns solid and gives its prize.
  engine::Handle<Block_Bonus_Hidden> block = Hidden(9.5f, Enums::BonusType::Coin);
  engine::GameObject* visible = block->gameObject().FindChild("Bonus_Block_Object");
  auto* render = visible->GetComponent<engine::SpriteRenderer>();
  EXPECT_FALSE(render->enabled()) << "invisible until found";
  EXPECT_FALSE(block->gameObject().FindChild("Edges")->activeSelf());
  player->transform().SetPosition({10, kGroundY, 0});
  Frames(3);
  // The head's highest point is gathered frame by frame, as he is long back on the ground when it
  // is checked. The start value lies below any height he can have.
  float maxHead = -100;
  Press(Key::Space);
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    maxHead = std::max(maxHead, HeadTop());
  }
  Release(Key::Space);
  Seconds(1.2);
  EXPECT_FALSE(block->active);
  EXPECT_EQ(gm.coins, 1);
  EXPECT_EQ(Played("hitBlockClip"), 2);
  EXPECT_TRUE(render->enabled());
  EXPECT_EQ(render->sprite().name(), "sprites/objects/hidden_block/used_0");
  EXPECT_TRUE(block->gameObject().FindChild("Edges")->activeSelf());
  // The block is passable until found, so it has to turn solid during the hit itself. Were it
  // late, the held jump would carry his head well past the 0.3 allowed.
  EXPECT_LT(maxHead, kBlockBottom + 0.3f) << "the found block stops him";
  EXPECT_EQ(gm.blocks, 1);
}

TEST_F(Blocks, AHiddenBlockShownByTheStoreIsSolidAndBumpedWhenStruck) {
  BuildFlat(3);
  engine::Handle<Block_Bonus_Hidden> block = Hidden(2.5f, Enums::BonusType::Coin);
  Frames(2);
  // Called directly on the scene, with no store opened. Showing a block does not use it up: it can
  // still be struck, and pays its coin afterwards.
  StoreGUIController::RevealHiddenBlocks(app.scenes().active());
  engine::GameObject* visible = block->gameObject().FindChild("Bonus_Block_Object");
  float restY = visible->transform().position().y;
  EXPECT_TRUE(visible->GetComponent<engine::SpriteRenderer>()->enabled());
  Press(Key::Space);
  ASSERT_TRUE(Until([&] { return !block->active; }, 1));
  Frames(9);  // the bump is halfway up after 0.15 s
  EXPECT_GT(visible->transform().position().y, restY + 0.1f) << "an already shown block is bumped";
  Release(Key::Space);
  Seconds(1.2);
  EXPECT_NEAR(visible->transform().position().y, restY, 1e-4);
  EXPECT_EQ(gm.coins, 1);
  EXPECT_NEAR(Pos().y, kGroundY, 0.05) << "back on the ground under the solid block";
}

TEST_F(Blocks, AFoundHiddenBlockBesideALedgeGetsAnObstacleOnItsFreeSide) {
  // A ledge ends where the block begins: enemies on the found block turn at its right end.
  Build({{-10, kGroundY, 300, 2}, {-10, kBlockBottom + 1, 12.5f, 1}}, {3, kGroundY});
  Frames(5);
  // The ledge runs 12.5 from -10 and so ends at 2.5, exactly this block's left edge, with its top
  // level with the block's. The two make one continuous floor.
  engine::Handle<Block_Bonus_Hidden> block = Hidden(2.5f, Enums::BonusType::Coin);
  Frames(2);
  Jump();
  ASSERT_FALSE(block->active);
  // An obstacle is switched on just where there is no neighbour. One on the ledge side would stop
  // enemies in the middle of a floor they should walk across.
  engine::GameObject* near = block->gameObject().FindChild("NearDetectors");
  EXPECT_FALSE(near->FindChild("LeftEnemyObstacle")->activeSelf()) << "the ledge side";
  EXPECT_TRUE(near->FindChild("RightEnemyObstacle")->activeSelf()) << "the free side";
}

TEST_F(Blocks, ACrumblingBlockShowsItsFramesWhileStoodOnAndKeepsThemWhenLeft) {
  BuildFlat(0);
  // Sets him over the middle of the block, 0.05 above its top, so that he lands on it within a
  // frame or two.
  auto standOn = [&](Stand_Destroy_Block* b) {
    engine::Vec3 p = b->transform().position();
    player->transform().SetPosition({p.x + 0.5f, p.y + 0.05f, 0});
    body->SetVelocity({0, 0});
  };
  auto frameOf = [](Stand_Destroy_Block* b) { return b->render->sprite().name(); };
  const std::string frame = "sprites/objects/crumble_block/idle_";

  // Stood on throughout: frames 1, 2, 3 at 0.3 s, gone 0.3 s after the last; he falls.
  engine::Handle<Stand_Destroy_Block> block =
      PlaceBlock<Stand_Destroy_Block>("StandBlock", 10, [](Stand_Destroy_Block&) {});
  ASSERT_EQ(block->sprites.size(), 4u);
  Frames(2);
  standOn(block.get());
  // The count starts once contact is made, not when he is placed; otherwise the frames he takes to
  // land would shift the exact numbers below.
  ASSERT_TRUE(Until([&] { return block->collidesWithPlayer; }, 0.1));
  std::vector<std::string> shown;
  std::string last = frameOf(block.get());
  int frames = 0;
  // Ends when the block is gone; the cap of 120 frames, 2 s, keeps a block that never crumbles
  // from hanging the test.
  while (block && frames < 120) {
    Frames(1);
    ++frames;
    // The handle is tested again because the frame just run may have destroyed the block.
    if (block && frameOf(block.get()) != last) {
      last = frameOf(block.get());
      shown.push_back(last + " at " + std::to_string(frames));
    }
  }
  // At 60 frames a second 0.3 s is 18 frames, so the pictures change at 18, 36 and 54, and the
  // block goes at 54 + 18 = 72.
  EXPECT_EQ(shown, (std::vector<std::string>{frame + "1 at 18", frame + "2 at 36", frame + "3 at 54"}));
  EXPECT_EQ(frames, 72) << "gone 0.3 s after its last frame";
  EXPECT_EQ(Played("iceBlockClip"), 3);
  Seconds(0.3);
  EXPECT_LT(Vel().y, 0) << "nothing under him any more";

  // Left before frame 2: it shows frame 2 and stays there; stood on again it goes on.
  BuildFlat(0);
  // Clips from the first half stay in the record, so the second half counts from this mark.
  int clips = Played("iceBlockClip");
  engine::Handle<Stand_Destroy_Block> kept =
      PlaceBlock<Stand_Destroy_Block>("StandBlock", 10, [](Stand_Destroy_Block&) {});
  Frames(2);
  standOn(kept.get());
  // currentFrame is the picture due next: at 2, picture 1 is showing and picture 2 is 0.3 s away.
  // All the stepping off and on below has to fit into that wait.
  ASSERT_TRUE(Until([&] { return kept->currentFrame == 2; }, 0.5));
  // Off and on again while it waits: still one routine, each frame shown once.
  player->transform().SetPosition({5, kGroundY, 0});
  Frames(3);
  standOn(kept.get());
  Frames(6);
  ASSERT_TRUE(kept->collidesWithPlayer);
  player->transform().SetPosition({5, kGroundY, 0});
  // Long enough for the rest of the crumbling several times over, so a block still here has really
  // stopped and is not just slow.
  Seconds(1.5);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->currentFrame, 3);
  EXPECT_EQ(frameOf(kept.get()), frame + "2");
  // One clip for each picture shown. A second routine started by stepping back on would have
  // played more.
  EXPECT_EQ(Played("iceBlockClip") - clips, 2);
  standOn(kept.get());
  // Just over one 0.3 s step: enough for picture 3, not enough for the block to go, which the next
  // check gives its own 0.4 s.
  Seconds(0.35);
  ASSERT_TRUE(kept);
  EXPECT_EQ(frameOf(kept.get()), frame + "3") << "goes on from where it was";
  EXPECT_TRUE(Until([&] { return !kept; }, 0.4));
  EXPECT_EQ(Played("iceBlockClip") - clips, 3);
}

TEST_F(Blocks, ACoinBrickGivesCoinsForThreeSecondsAndOneMore) {
  BuildFlat(3);
  engine::Handle<DestroyBlock> brick = PlaceBlock<DestroyBlock>("DestroyBlock", 2.5f, [](DestroyBlock& b) {
    b.hasBonus = true;
    b.type = Enums::BonusType::Coin;
  });
  // The underside is 0.6 over his head, so a hop takes little time and five of them fit into the 3
  // s window.
  brick->transform().SetPosition({2.5f, HeadTop() + 0.6f + 1, 0});  // just over his head
  Frames(2);
  int hops = 0;
  double start = brick->time().time;
  for (; hops < 5; ++hops) {
    int coins = gm.coins;
    ASSERT_TRUE(Hop([&] { return gm.coins > coins; })) << "hop " << hops;
  }
  // Checks the test's own premise: had the hops been slower, the window could have closed early
  // and the counts would mean something else.
  ASSERT_LT(brick->time().time - start, 3.0) << "five hits inside the window";
  EXPECT_TRUE(brick->active);
  EXPECT_EQ(gm.coins, 5);
  // Waits for the brick to close its window by itself. That does not use it up: the next hit still
  // pays one coin, and it is that hit which makes the brick inactive.
  Until([&] { return !brick->canCoin; }, 3);
  ASSERT_TRUE(Hop([&] { return gm.coins > 5; }));
  EXPECT_EQ(gm.coins, 6) << "one last coin after the window";
  EXPECT_FALSE(brick->active);
  // The condition never holds, so this is a full 0.5 s press into the used brick; its false result
  // is expected and ignored.
  Hop([] { return false; });
  EXPECT_EQ(gm.coins, 6);
  EXPECT_EQ(gm.blocks, 1);
}

TEST_F(Blocks, ABalloonComesDownToSixOverItsBlockAndIsTouchableOnlyThen) {
  BuildFlat(3);
  engine::Handle<Block_Bonus> block = Question(20, Enums::BonusType::Baloon);
  // At height 2 the numbers are easy to follow: the balloon appears 12 over the block at 14 and
  // comes down to 8, which is 6 over it.
  block->transform().SetPosition({20, 2, 0});
  Frames(2);
  block->Collision();
  engine::GameObject* baloon = Find("Baloon_Bonus_Block(Clone)");
  ASSERT_TRUE(baloon);
  EXPECT_FLOAT_EQ(baloon->transform().position().y, 14);
  EXPECT_FLOAT_EQ(baloon->transform().position().x, 20);
  EXPECT_EQ(Played("baloonClip"), 1);
  auto* box = baloon->GetComponent<engine::BoxCollider2D>();
  auto* sensor = player->gameObject().FindChild("PlayerBody")->GetComponent<engine::BoxCollider2D>();
  auto* world = engine::PhysicsWorld::Of(app.scenes().active());
  // He stands in its way halfway down.
  body->SetGravityScale(0);
  player->transform().SetPosition({20.5f, 10, 0});
  body->SetVelocity({0, 0});
  Seconds(1);
  // Down 3 in one second, so the 6 from 14 to 8 take about 2 s. At this point it is halfway and
  // level with his body.
  EXPECT_NEAR(baloon->transform().position().y, 11, 0.1);
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(world->AreTouching(*sensor, *box)) << "not touchable on its way down";
  player->transform().SetPosition({20.5f, 7, 0});
  // Together with the second before this makes 2.1 s, just past the arrival, when the collider is
  // switched on.
  Seconds(1.1);
  EXPECT_TRUE(box->enabled());
  EXPECT_TRUE(player->GetEnteringBonus()) << "arrived, it can be touched: the ride has begun";
  EXPECT_GE(baloon->transform().position().y, 8) << "and it rises with him";
}

TEST_F(Blocks, ADiamondRisesBobsAndGoesAfterTenSeconds) {
  BuildFlat(3);
  engine::Handle<Block_Bonus> block = Question(20.5f, Enums::BonusType::Diamond);
  Frames(2);
  // The player is far off at x 3, so the diamond is left alone and can only go by its own clock.
  block->Collision();
  engine::Handle<engine::GameObject> diamond = Find("Diamond_Bonus_Block(Clone)");
  ASSERT_TRUE(diamond);
  Seconds(1.0);
  float top = diamond->transform().position().y;
  EXPECT_NEAR(top, kBlockBottom + 1 + 3.2f, 0.05);
  Seconds(0.5);
  EXPECT_LT(diamond->transform().position().y, top - 0.1f) << "bobbing under its height";
  // This is 10.5 s after the hit and the diamond must still be there; at 11.1 s it must be gone.
  // The ten seconds therefore run from the end of its rise, not from the hit.
  Seconds(9);
  EXPECT_TRUE(diamond);
  Seconds(0.6);
  EXPECT_FALSE(diamond) << "gone 10 s after it rose";
}

TEST_F(Blocks, AStarComesOutOfItsBlockAndIsTaken) {
  BuildFlat(3);
  Question(2.5f, Enums::BonusType::Star);
  Frames(2);
  Jump();
  engine::Handle<engine::GameObject> star = Find("Star_Bonus_Block(Clone)");
  ASSERT_TRUE(star);
  EXPECT_EQ(star->tag(), "Shield");
  EXPECT_GT(star->transform().position().y, kBlockBottom + 1.5f) << "out on top of the block";
  // Read after the block was struck, so the 250 is for taking the star alone.
  int score = gm.score;
  // Keeps him at the star's height on top of the block for the few frames the touch needs.
  body->SetGravityScale(0);
  player->transform().SetPosition({3, kBlockBottom + 1.1f, 0});
  Frames(3);
  EXPECT_FALSE(star);
  EXPECT_EQ(gm.score - score, 250);
}

}  // namespace
