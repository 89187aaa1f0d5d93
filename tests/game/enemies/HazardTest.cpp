// The hazards and the ghost and stone: the saw's turn per frame, the fireball's leaps,
// the falling block that falls once and becomes ground, the ghost's dive and sweep, and
// the falling stone; what kills each of them and what they cost the player.
#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/Time.h"
#include "game/enemies/EnemyFallingBlock.h"
#include "game/enemies/EnemyGhost.h"
#include "game/enemies/EnemySaw.h"
#include "game/enemies/EnemyStone.h"
#include "game/level/PhysicsLayers.h"
#include "tests/game/enemies/EnemyWorld.h"

using namespace enemytest;

namespace {

/// The level camera's half-height.
constexpr float kOrtho = 8;

class Hazards : public EnemyWorld {
 protected:
  float AngleOf(EnemyControllerBase* e) { return e->transform().rotation().AngleZDeg(); }
  float CameraX() { return app.scenes().FindWithTag("MainCamera")->transform().position().x; }
};

TEST_F(Hazards, ASawTurnsItsAnglePerFrameFromCreationAndNotWhilePaused) {
  BuildFlat(3);
  EnemyControllerBase* saw = Spawn("Saw", 60);  // far out of view: the base never starts
  saw->gameObject().GetComponent<EnemySaw>()->rotateAngle = 1.5f;
  Frames(1);
  float a0 = AngleOf(saw);
  Frames(20);
  EXPECT_FALSE(saw->Started());
  EXPECT_NEAR(AngleOf(saw) - a0, 30, 0.01) << "1.5 degrees on each of 20 frames";
  app.context().time.timeScale = 0;
  Frames(10);
  EXPECT_NEAR(AngleOf(saw) - a0, 30, 0.01) << "paused";
  app.context().time.timeScale = 1;
  // Nothing kills it: a shot is spent, a stomp hurts (every template's stomp is tested
  // with the player's contacts).
  engine::Handle<engine::GameObject> shot = Bullet(PosOf(saw));
  Frames(3);
  EXPECT_FALSE(shot);
  EXPECT_FALSE(saw->isDead());
}

TEST_F(Hazards, AFireballWaitsBelowTheViewThenLeapsUprightAndFallsUpsideDown) {
  BuildFlat(3);
  EnemyControllerBase* ball = Spawn("Fireball", 12);
  Frames(1);
  EXPECT_FLOAT_EQ(PosOf(ball).y, -1.25f * kOrtho) << "it hides below the view on its first frame";
  ASSERT_TRUE(Until([&] { return ball->Started(); }, 0.5));
  // The first rise starts after a random pause of up to a second.
  double t0 = app.context().time.time;
  ASSERT_TRUE(Until([&] { return PosOf(ball).y > -1.25f * kOrtho + 0.01f; }, 1.2));
  double firstPause = app.context().time.time - t0;
  EXPECT_LE(firstPause, 1.05);
  EXPECT_FALSE(SpriteOf(ball)->flipY) << "upright on the way up";
  ASSERT_TRUE(Until([&] { return PosOf(ball).y >= 0.75f * kOrtho - 1e-3f; }, 1.1)) << "to 0.75 of the half-height in 1 s";
  Frames(2);
  EXPECT_LT(PosOf(ball).y, 0.75f * kOrtho);
  EXPECT_TRUE(SpriteOf(ball)->flipY) << "upside down on the way back";
  ASSERT_TRUE(Until([&] { return PosOf(ball).y <= -1.25f * kOrtho; }, 1.1));
  // Later rises wait `delay` (2 s) at the bottom.
  Seconds(1.9);
  EXPECT_FLOAT_EQ(PosOf(ball).y, -1.25f * kOrtho);
  Seconds(0.2);
  EXPECT_GT(PosOf(ball).y, -1.25f * kOrtho);

  // The first pause differs between fireballs: it is drawn for each.
  BuildFlat(3);
  EnemyControllerBase* a = Spawn("Fireball", 12);
  EnemyControllerBase* b = Spawn("Fireball", 13);
  bool apart = false;
  for (int f = 0; f < 70 && !apart; ++f, Frames(1)) apart = PosOf(a).y != PosOf(b).y;
  EXPECT_TRUE(apart);
}

TEST_F(Hazards, ARisingFireballHurtsAndCannotBeKilled) {
  BuildFlat(3);
  EnemyControllerBase* ball = Spawn("Fireball", 3);  // right under the player
  ASSERT_TRUE(Until([&] { return player->GetDead(); }, 2.5));
  EXPECT_FALSE(ball->isDead());
}

TEST_F(Hazards, AFallingBlockFallsOnceWhenThePlayerIsNearAndBecomesGround) {
  BuildFlat(3);
  EnemyControllerBase* e = Spawn("FallingBlock", 12, kGroundY + 6);  // high above the ground
  auto* block = e->gameObject().GetComponent<EnemyFallingBlock>();
  Frames(2);
  EXPECT_EQ(ShownBy(e), "sprites/enemies/falling_block/fall_0");
  float hangY = PosOf(e).y;
  // 4.2 units away: it hangs on.
  player->transform().SetPosition({7.8f, kGroundY, 0});
  Seconds(1);
  EXPECT_FALSE(block->Started());
  EXPECT_FLOAT_EQ(PosOf(e).y, hangY);
  // 4 units away, however far below: it drops.
  player->transform().SetPosition({8, kGroundY, 0});
  Frames(2);
  EXPECT_TRUE(block->Started());
  ASSERT_TRUE(Until([&] { return block->Landed(); }, 2));
  EXPECT_EQ(Played("fallingBlockClip"), 1);
  EXPECT_EQ(ShownBy(e), "sprites/enemies/falling_block/landed_0");
  EXPECT_TRUE(e->gameObject().CompareTag("Physics"));
  EXPECT_EQ(e->gameObject().layer(), layers::Default);
  EXPECT_EQ(BodyOf(e)->bodyType(), engine::BodyType2D::Static);
  EXPECT_TRUE(e->isDead()) << "no longer a living enemy";
  EXPECT_EQ(e->gameObject().FindChild("EnemyTrigger"), nullptr) << "its trigger is gone";
  EXPECT_EQ(gm.kills, 0);
  float landedY = PosOf(e).y;
  auto* box = e->gameObject().GetComponent<engine::BoxCollider2D>();
  EXPECT_NEAR(landedY + box->offset().y - box->size().y / 2, kGroundY, 0.05) << "on the ground";

  // It falls once: the player walks away and back, then stands on it.
  player->transform().SetPosition({3, kGroundY, 0});
  Seconds(0.5);
  player->transform().SetPosition({PosOf(e).x, landedY + 3, 0});
  body->SetVelocity({0, 0});
  Seconds(1.5);
  EXPECT_FALSE(player->GetDead());
  EXPECT_NEAR(Pos().y, landedY + box->offset().y + box->size().y / 2, 0.1) << "standing on the block";
  EXPECT_FLOAT_EQ(PosOf(e).y, landedY);
  EXPECT_EQ(Played("fallingBlockClip"), 1);
}

TEST_F(Hazards, AFallingBlockCrushesThePlayerUnderIt) {
  BuildFlat(3);
  Spawn("FallingBlock", 3.5f, kGroundY + 4);
  ASSERT_TRUE(Until([&] { return player->GetDead(); }, 2));
}

// Seen from above: the ghost waits until the camera is less than 6.25 units behind it,
// dives 0.32 units a frame to 1.5 above the player, and 0.5 s later sweeps 62 units left
// in 4 s and is gone, without counting as a kill.
TEST_F(Hazards, AGhostDivesToThePlayerAndSweepsLeft) {
  BuildFlat(3);
  float cam = CameraX();
  EnemyControllerBase* e = Spawn("Ghost", cam + 6.5f, 4);
  engine::Handle<EnemyControllerBase> alive = e;
  auto* ghost = e->gameObject().GetComponent<EnemyGhost>();
  Seconds(0.5);
  EXPECT_FALSE(ghost->Started()) << "6.5 units ahead of the camera";
  float y0 = PosOf(e).y;
  e->transform().SetPosition({cam + 6.2f, y0, 0});
  Frames(1);
  EXPECT_TRUE(ghost->Started());
  EXPECT_FLOAT_EQ(PosOf(e).y, y0) << "the start frame does nothing else";
  Frames(1);
  EXPECT_NEAR(PosOf(e).y, y0 - 0.32f, 1e-4);
  ASSERT_TRUE(Until([&] { return ghost->StartedAttack(); }, 1));
  float hoverY = PosOf(e).y;
  EXPECT_LT(hoverY, Pos().y + 1.5f);
  EXPECT_GE(hoverY, Pos().y + 1.5f - 0.33f) << "it stops right below 1.5 above the player";
  float x0 = PosOf(e).x;
  Seconds(0.45);
  EXPECT_FLOAT_EQ(PosOf(e).x, x0) << "half a second's wait";
  EXPECT_FLOAT_EQ(PosOf(e).y, hoverY) << "no more sinking";
  Seconds(0.1);
  EXPECT_EQ(Played("ghostClip"), 1);
  EXPECT_LT(PosOf(e).x, x0);
  Seconds(2);
  EXPECT_NEAR(PosOf(e).x, x0 - 62 * (2.05f / 4), 0.3) << "62 units in 4 s";
  Seconds(2.1);
  EXPECT_FALSE(Alive(alive));
  EXPECT_EQ(gm.kills, 0) << "it got away";
  EXPECT_EQ(gm.score, 0);
}

TEST_F(Hazards, AGhostDoesNotStopAboveAFallingPlayer) {
  BuildFlat(3);
  // The player comes down from high up; the ghost is already below the line 1.5 above him.
  player->transform().SetPosition({3, kGroundY + 8, 0});
  body->SetVelocity({0, -1});
  EnemyControllerBase* e = Spawn("Ghost", CameraX(), kGroundY + 8);
  auto* ghost = e->gameObject().GetComponent<EnemyGhost>();
  Frames(1);
  bool crossedWhileFalling = false;
  for (int f = 0; f < 60 && !ghost->StartedAttack(); ++f) {
    if (PosOf(e).y < Pos().y + 1.5f && Vel().y < 0) crossedWhileFalling = true;
    Frames(1);
  }
  EXPECT_TRUE(crossedWhileFalling);
  EXPECT_TRUE(ghost->StartedAttack()) << "it stops once he stands again";
  EXPECT_LT(PosOf(e).y, Pos().y + 1.5f);
}

TEST_F(Hazards, AGhostIsKilledByAStompOrAShot) {
  for (bool stomp : {true, false}) {
    SCOPED_TRACE(stomp ? "stomp" : "shot");
    BuildFlat(3);
    gm.score = 0;
    gm.kills = 0;
    EnemyControllerBase* e = Spawn("Ghost", 9, kGroundY + 3);
    Frames(1);
    e->gameObject().GetComponent<EnemyGhost>()->SetEnabled(false);  // held where it is
    if (stomp) DropOnto(e, 1);
    else Bullet(PosOf(e));
    ASSERT_TRUE(Until([&] { return e->isDead(); }, 1.5));
    EXPECT_FALSE(player->GetDead());
    EXPECT_EQ(gm.kills, 1);
    EXPECT_GE(gm.score, 100);
  }
}

TEST_F(Hazards, AStoneWaitsForTheViewThenDropsAndLeavesTheLevel) {
  BuildFlat(3);
  float cam = CameraX();
  EnemyControllerBase* e = Spawn("Stone", cam + 30, kGroundY + 6);
  engine::Handle<EnemyControllerBase> alive = e;
  auto* stone = e->gameObject().GetComponent<EnemyStone>();
  Seconds(0.5);
  EXPECT_FALSE(stone->Falling()) << "out of view";
  EXPECT_FLOAT_EQ(PosOf(e).y, kGroundY + 6 + EnemyPivotHeight(0.9f));
  e->transform().SetPosition({cam + 5, PosOf(e).y, 0});
  ASSERT_TRUE(Until([&] { return stone->Falling(); }, 0.2));
  EXPECT_EQ(Played("enemyStoneClip"), 1);
  Frames(3);
  EXPECT_FLOAT_EQ(BodyOf(e)->velocity().y, -15);
  ASSERT_TRUE(Until([&] { return !Alive(alive); }, 2)) << "through the ground and out below -14";
  EXPECT_EQ(gm.kills, 0);
}

TEST_F(Hazards, AFallingStoneHurtsAStompAndBreaksUnderAShot) {
  BuildFlat(3);
  Spawn("Stone", 3, kGroundY + 5);
  ASSERT_TRUE(Until([&] { return player->GetDead(); }, 1)) << "it lands on his head";

  BuildFlat(3);
  gm.score = 0;
  EnemyControllerBase* e = Spawn("Stone", 9, kGroundY + 8);
  Frames(1);
  Bullet(PosOf(e) + engine::Vec3{0, -0.5f, 0});
  ASSERT_TRUE(Until([&] { return e->isDead(); }, 0.5));
  EXPECT_EQ(ShownBy(e), "sprites/enemies/stone/die_0");
  EXPECT_EQ(gm.score, 100);
  EXPECT_EQ(gm.kills, 1);
}

}  // namespace

namespace {

// A sliding shell kills the kinds that can be killed and dies on the hazards.
TEST_F(Hazards, ASlidingShellKillsWhatCanBeKilledAndDiesOnTheHazards) {
  struct Case {
    const char* kind;
    bool killable;
  };
  const Case cases[] = {{"Ghost", true},    {"Stone", true},     {"SeaBomb", true}, {"SeaFish", true},
                        {"FlyingFish", true}, {"Octopus", true}, {"Saw", false},    {"Fireball", false},
                        {"FallingBlock", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    BuildFlat(3);
    EnemyControllerBase* victim = Spawn(c.kind, 14);
    HoldStill(victim);
    victim->movementVelocity = 0;
    EnemyControllerBase* shell = Spawn("Snail", 8);
    Frames(2);
    shell->Slide(false);  // kicked to the right
    ASSERT_TRUE(Until([&] { return victim->isDead() || shell->isDead(); }, 1));
    EXPECT_EQ(victim->isDead(), c.killable);
    EXPECT_EQ(shell->isDead(), !c.killable);
  }
}

}  // namespace
