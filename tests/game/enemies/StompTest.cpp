// The player meeting enemies: landing on top, walking into the side, shells, the blink
// and the star, on every enemy template through the real physics.
#include "tests/game/enemies/EnemyWorld.h"

using engine::Key;
using namespace enemytest;

namespace {

class Stomp : public EnemyWorld {
 protected:
  /// After a stomp: back on the ground, 3 units to the enemy's left.
  void StepAside(EnemyControllerBase* e) {
    player->transform().SetPosition({PosOf(e).x - 3, kGroundY, 0});
    body->SetVelocity({0, 0});
    Frames(3);
  }
  /// Follows the player until the contact has had its effect: a bounce or a hurt.
  void FollowTheDrop(bool& bounced) {
    bounced = false;
    for (int f = 0; f < 90 && !bounced && !player->GetDead(); ++f) {
      app.Frame();
      if (Vel().y >= 19.9f) bounced = true;
    }
  }
};

// Landing on top of an enemy is a stomp, walking into its side is a side touch: for
// every template, with the position of each at its pivot and the player's at his feet.
TEST_F(Stomp, LandingOnTopIsAStompWalkingIntoTheSideIsNotForEveryTemplate) {
  for (const std::string& name : EnemyTemplateNames()) {
    SCOPED_TRACE(name);
    for (bool fromAbove : {true, false}) {
      SCOPED_TRACE(fromAbove ? "landing on top" : "walking into the side");
      BuildFlat(3);
      EnemyControllerBase* e = Spawn(name, 10);
      ASSERT_NE(e, nullptr);
      HoldStill(e);  // a kind's own movement would carry it away from the player
      const bool stompable = e->isKillable && e->isKillableByStomp;
      bool bounced = false;
      if (fromAbove) {
        Frames(2);
        DropOnto(e, 2.5f);
        FollowTheDrop(bounced);
        EXPECT_EQ(bounced, stompable) << "a stomp bounces the player";
        EXPECT_EQ(player->GetDead(), !stompable) << "an enemy that cannot be stomped hurts";
      } else {
        Press(Key::Right);
        EXPECT_TRUE(Until([&] { return player->GetDead() || bounced; }, 4));
        EXPECT_TRUE(player->GetDead()) << "walking into an enemy hurts a small player";
        Release(Key::Right);
      }
    }
  }
}

TEST_F(Stomp, AStompKillsAWalkerAndScores100) {
  BuildFlat(3);
  engine::Handle<EnemyControllerBase> worm = Spawn("Worm", 10);
  Frames(2);
  DropOnto(worm.get());
  ASSERT_TRUE(Until([&] { return worm->isDead(); }, 1));
  EXPECT_EQ(ShownBy(worm.get()), "sprites/enemies/worm/die_0") << "the flat worm";
  EXPECT_EQ(gm.score, 100);
  EXPECT_EQ(gm.kills, 1);
  EXPECT_GE(Played("enemyStompClip"), 1);
  Seconds(1.9);
  EXPECT_TRUE(Alive(worm)) << "it waits a second, then fades for a second";
  Seconds(0.3);
  EXPECT_FALSE(Alive(worm));
  EXPECT_FALSE(player->GetDead());
}

// Walking → stomped (stunned in the shell) → resumes after 5 s with its life back →
// kicked → slides at 19 → stomped again → stopped, resuming after 5 s.
TEST_F(Stomp, TheShellsLifeCycle) {
  BuildFlat(3);
  EnemyControllerBase* snail = Spawn("Snail", 12);
  Frames(2);
  EXPECT_TRUE(snail->Started());
  EXPECT_FALSE(snail->isPaused());
  EXPECT_LT(BodyOf(snail)->velocity().x, 0) << "an unrotated enemy walks towards −x";
  EXPECT_FALSE(SpriteOf(snail)->flipX);

  DropOnto(snail);
  ASSERT_TRUE(Until([&] { return snail->isPaused(); }, 1));
  EXPECT_EQ(snail->lifes, 1);
  EXPECT_EQ(ShownBy(snail), "sprites/enemies/snail/die_0") << "the shell";
  EXPECT_EQ(BodyOf(snail)->velocity().x, 0);
  EXPECT_EQ(gm.score, 0) << "a stun is not a kill";
  StepAside(snail);
  Seconds(4.5);
  EXPECT_TRUE(snail->isPaused());
  Seconds(0.6);
  EXPECT_FALSE(snail->isPaused()) << "resumes after 5 s";
  EXPECT_EQ(snail->lifes, 2) << "with its life given back";

  // Stunned again, then kicked from the left: it slides right, away from the player.
  Seconds(1);
  DropOnto(snail);
  ASSERT_TRUE(Until([&] { return snail->isPaused(); }, 1));
  StepAside(snail);
  Press(Key::Right);
  ASSERT_TRUE(Until([&] { return snail->GetSliding(); }, 2));
  Release(Key::Right);
  EXPECT_FALSE(player->GetDead()) << "kicking a resting shell does not hurt";
  Frames(3);
  EXPECT_NEAR(BodyOf(snail)->velocity().x, 19, 0.01f) << "kicked from the left, it slides right";
  EXPECT_TRUE(SpriteOf(snail)->flipX) << "facing right";

  // Stomped while sliding: stops, and walks again 5 s later.
  player->transform().SetPosition({PosOf(snail).x + 0.6f, PosOf(snail).y + 2.5f, 0});
  body->SetVelocity({19, 0});
  ASSERT_TRUE(Until([&] { return !snail->GetSliding(); }, 1));
  EXPECT_TRUE(snail->isPaused());
  EXPECT_EQ(BodyOf(snail)->velocity().x, 0);
  Seconds(5.1);
  EXPECT_FALSE(snail->isPaused());
}

TEST_F(Stomp, ASlidingShellBouncesOffWallsAndKillsWhatItMeets) {
  // Walls at x = 10 and 16.
  Build({{-10, kGroundY, 300, 2}, {10, kGroundY + 3, 1, 3}, {16, kGroundY + 3, 1, 3}}, {3, kGroundY});
  Frames(5);
  EnemyControllerBase* turtle = Spawn("Turtle", 12);
  engine::Handle<EnemyControllerBase> worm = Spawn("Worm", 14.5f);
  Frames(2);
  turtle->Slide(false);
  int bounces = Played("slidingEnemyBounceClip");
  ASSERT_TRUE(Until([&] { return BodyOf(turtle)->velocity().x < 0; }, 1)) << "turned at the wall";
  EXPECT_NEAR(BodyOf(turtle)->velocity().x, -19, 0.01f) << "at the same speed";
  EXPECT_EQ(Played("slidingEnemyBounceClip"), bounces + 1) << "in view: the bounce is heard";
  EXPECT_TRUE(worm->isDead()) << "the worm it met";
  EXPECT_EQ(gm.kills, 1);
  EXPECT_FALSE(turtle->isDead());
}

TEST_F(Stomp, TwoSlidingShellsBothDieAndAShellDiesOnWhatCannotBeKilled) {
  BuildFlat(3);
  EnemyControllerBase* a = Spawn("Snail", 12);
  EnemyControllerBase* b = Spawn("Turtle", 20);
  EnemyControllerBase* c = Spawn("Snail", 40);
  EnemyControllerBase* wall = Spawn("Crab", 46);
  wall->isKillable = false;
  Frames(2);
  a->Slide(false);
  b->Slide(true);
  ASSERT_TRUE(Until([&] { return a->isDead() || b->isDead(); }, 2));
  Frames(1);
  EXPECT_TRUE(a->isDead());
  EXPECT_TRUE(b->isDead());
  EXPECT_TRUE(SpriteOf(a)->flipY) << "the upside-down pop-and-fall death";
  EXPECT_EQ(gm.score, 200);

  c->Slide(false);
  ASSERT_TRUE(Until([&] { return c->isDead(); }, 2));
  EXPECT_FALSE(wall->isDead()) << "what cannot be killed survives the shell";
}

TEST_F(Stomp, ResumingStartsTheWalkFromTheRotationNotTheFacing) {
  BuildFlat(3);
  EnemyControllerBase* snail = Spawn("Snail", 12);
  Frames(2);
  snail->Flip();  // now faces right and walks right
  Frames(1);
  EXPECT_GT(BodyOf(snail)->velocity().x, 0);
  snail->DecreaseLife();  // stunned
  Seconds(5.1);
  EXPECT_LT(BodyOf(snail)->velocity().x, 0) << "GetVelocity decides, not the facing";
}

// The blink after a hit protects from side touches; landing on an enemy that cannot be
// stomped still hurts.
TEST_F(Stomp, DuringTheBlinkASideTouchIsHarmlessLandingOnAHedgehogHurts) {
  BuildFlat(3);
  player->IncreaseLifeTo(2);
  Seconds(0.5);
  EnemyControllerBase* hedgehog = Spawn("Hedgehog", 6);
  ASSERT_TRUE(Until([&] { return player->GetLifesCount() == 1; }, 3)) << "it walks into him";
  EXPECT_TRUE(player->GetProtected());
  Seconds(0.5);
  EXPECT_FALSE(player->GetDead()) << "touching it while blinking does nothing";
  DropOnto(hedgehog, 1.5f);
  ASSERT_TRUE(Until([&] { return player->GetDead(); }, 1)) << "landing on it hurts, also while blinking";
}

TEST_F(Stomp, AStarProtectedPlayerKillsWhatHeTouches) {
  BuildFlat(3);
  player->StartProtectedByStar(0);
  EnemyControllerBase* crab = Spawn("Crab", 6);
  EnemyControllerBase* boss = Spawn("Boss1", 12);
  boss->lifes = 3;
  ASSERT_TRUE(Until([&] { return crab->isDead(); }, 3));
  EXPECT_TRUE(SpriteOf(crab)->flipY);
  Press(Key::Right);
  ASSERT_TRUE(Until([&] { return boss->lifes < 3; }, 3));
  Release(Key::Right);
  EXPECT_EQ(boss->lifes, 2) << "a boss loses one life";
  EXPECT_FALSE(player->GetDead());
}

}  // namespace
