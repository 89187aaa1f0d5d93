// The enemy base on its own: the start in view, projectiles and the blink, shooting,
// deaths and their score, removal, and the edge markers.
#include <algorithm>

#include "engine/render/SpriteLibrary.h"
#include "game/enemies/EnemyObstacle.h"
#include "tests/game/enemies/EnemyWorld.h"

using namespace enemytest;

namespace {

class EnemyBase : public EnemyWorld {
 protected:
  int CountNamed(const std::string& name) { return Count(name); }
};

TEST_F(EnemyBase, ADelayedStartWaitsAfterComingIntoViewEvenIfTheEnemyLeavesIt) {
  BuildFlat(3);
  // Out of view: 0.55 camera widths is about 15 units from the camera.
  EnemyControllerBase* worm = Spawn("Worm", 40);
  worm->movemeneDelay = 2;
  Seconds(1);
  EXPECT_FALSE(worm->Started()) << "out of view it waits";
  worm->transform().SetPosition({20, PosOf(worm).y, 0});
  Frames(2);
  worm->transform().SetPosition({60, PosOf(worm).y, 0});  // out of view again
  Seconds(1.8);
  EXPECT_FALSE(worm->Started()) << "2 s have not passed since it came into view";
  Seconds(0.3);
  EXPECT_TRUE(worm->Started());
  EXPECT_FALSE(worm->isPaused());
}

TEST_F(EnemyBase, ProjectilesTakeALifeEachAndBlinkWhenTheFirstDoesNotKill) {
  BuildFlat(3);
  EnemyControllerBase* crab = Spawn("Crab", 10);
  crab->firstBulletKill = false;
  crab->lifes = 3;
  crab->animateWhenDecreaseLife = true;
  crab->movementVelocity = 0;
  Frames(2);
  engine::Handle<engine::GameObject> first = Bullet(PosOf(crab));
  Frames(3);
  EXPECT_EQ(crab->lifes, 2);
  EXPECT_TRUE(crab->GetProtected()) << "blinking";
  EXPECT_FALSE(first) << "the projectile is spent";
  engine::Handle<engine::GameObject> second = Bullet(PosOf(crab));
  Frames(3);
  EXPECT_EQ(crab->lifes, 2) << "a hit during the blink does nothing";
  EXPECT_FALSE(second) << "but it is spent all the same";
  Seconds(0.8);
  EXPECT_FALSE(crab->GetProtected()) << "eight fades of 0.1 s";
  EXPECT_FLOAT_EQ(SpriteOf(crab)->color.a, 1) << "and it ends opaque";
  Bullet(PosOf(crab));
  Frames(3);
  EXPECT_EQ(crab->lifes, 1);
}

TEST_F(EnemyBase, ALaserHitFlickersForTwoSecondsAndAKillPopsTheEnemyUp) {
  BuildFlat(3);
  // Where the laser stands: 4 units in front of the player.
  EnemyControllerBase* worm = Spawn("Worm", 7);
  worm->firstBulletKill = false;
  worm->lifes = 2;
  worm->movementVelocity = 0;
  Frames(2);
  HitOnce(worm, "Leaser(Clone)");
  Frames(3);
  EXPECT_EQ(worm->lifes, 1);
  engine::Color c = SpriteOf(worm)->color;
  EXPECT_FALSE(c.r == 1 && c.g == 1 && c.b == 1) << "random colours";
  Seconds(2);
  c = SpriteOf(worm)->color;
  EXPECT_TRUE(c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1) << "white again after 2 s";

  int score = gm.score;
  worm->firstBulletKill = true;
  Bullet(PosOf(worm));
  Frames(2);
  EXPECT_TRUE(worm->isDead());
  EXPECT_TRUE(SpriteOf(worm)->flipY) << "upside down";
  EXPECT_GT(BodyOf(worm)->velocity().y, 0) << "thrown up";
  EXPECT_EQ(gm.score, score + 100);
  EXPECT_EQ(Played("enemyDeadClip"), 1);
}

TEST_F(EnemyBase, AFlameHitBurnsBlackForTwoSecondsAndAFlameKillIsSilentButItsOwnSound) {
  BuildFlat(3);
  EnemyControllerBase* crab = Spawn("Crab", 10);
  crab->firstBulletKill = false;
  crab->lifes = 2;
  crab->movementVelocity = 0;
  EnemyControllerBase* worm = Spawn("Worm", 14);
  worm->movementVelocity = 0;
  Frames(2);
  HitOnce(crab, "Fire_flame(Clone)");
  Frames(3);
  engine::GameObject* flamed = crab->gameObject().FindChild("Flamed");
  EXPECT_EQ(crab->lifes, 1);
  EXPECT_EQ(Played("__firespell"), 1);
  EXPECT_FLOAT_EQ(SpriteOf(crab)->color.r, 0) << "burnt black";
  EXPECT_FLOAT_EQ(flamed->transform().localScale().x, 4);
  Seconds(2);
  EXPECT_FLOAT_EQ(SpriteOf(crab)->color.r, 1);
  EXPECT_FLOAT_EQ(flamed->transform().localScale().x, 0);

  HitOnce(worm, "Fire_flame(Clone)");
  Frames(3);
  EXPECT_TRUE(worm->isDead());
  EXPECT_EQ(Played("enemyDeadClip"), 0) << "the flame has played its own sound";
  EXPECT_EQ(Played("__firespell"), 2);
  Seconds(2.1);
  EXPECT_FLOAT_EQ(SpriteOf(worm)->color.r, 0) << "the kill cancelled the end of the burn";
}

TEST_F(EnemyBase, WalkersThatMeetTurnRound) {
  BuildFlat(3);
  EnemyControllerBase* a = Spawn("Worm", 8);
  EnemyControllerBase* b = Spawn("Worm", 11);
  Frames(2);
  a->Flip();  // both walked left: now a walks right, towards b
  ASSERT_GT(BodyOf(a)->velocity().x, 0);
  ASSERT_LT(BodyOf(b)->velocity().x, 0);
  ASSERT_TRUE(Until([&] { return BodyOf(a)->velocity().x < 0; }, 3));
  EXPECT_GT(BodyOf(b)->velocity().x, 0) << "both turned";
  EXPECT_LT(PosOf(a).x, PosOf(b).x) << "they did not pass through each other";
}

// The double score of the pop-and-fall death that goes through Die(), exactly where it
// happens: a bumped block kills an enemy without flipAfterDieByBullet.
TEST_F(EnemyBase, DeathScores) {
  struct Case {
    const char* what;
    bool boss, byBlock;
    int score;
  };
  const Case cases[] = {
      {"bumped, no pop-and-fall", false, true, 200},
      {"bumped boss, no pop-and-fall", true, true, 14000},
      {"projectile, no pop-and-fall", false, false, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildFlat(3);
    EnemyControllerBase* e = Spawn("Tamrel", 10);
    e->isBoss = c.boss;
    e->flipAfterDieByBullet = false;
    Frames(2);  // walking: an idle (paused) enemy ignores bumps
    if (c.byBlock) Trigger("Block", "BlockTrigger", PosOf(e), {1, 1});
    else Bullet(PosOf(e));
    Frames(3);
    EXPECT_TRUE(e->isDead());
    EXPECT_EQ(gm.score, c.score);
    EXPECT_EQ(gm.kills, 1);
    gm.kills = 0;
  }
}

TEST_F(EnemyBase, LongDeathFramesPlayAtTheAnimationSpeedThenTheEnemyGoesOrStays) {
  for (bool stays : {false, true}) {
    SCOPED_TRACE(stays ? "dontDestroyWhenDie" : "removed");
    BuildFlat(3);
    engine::Handle<EnemyControllerBase> e = Spawn("Worm", 10);
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Of(app.scenes());
    e->dieSprites = {lib.Get("sprites/enemies/worm/die_0"), lib.Get("sprites/enemies/worm/walk_0"),
                     lib.Get("sprites/enemies/worm/walk_1")};
    e->animationSpeed = 0.2f;
    e->dontDestroyWhenDie = stays;
    Frames(2);
    e->DecreaseLife();
    EXPECT_EQ(ShownBy(e.get()), "sprites/enemies/worm/die_0");
    Seconds(0.25);
    EXPECT_EQ(ShownBy(e.get()), "sprites/enemies/worm/walk_0");
    Seconds(0.2);
    EXPECT_EQ(ShownBy(e.get()), "sprites/enemies/worm/walk_1");
    Seconds(0.3);
    EXPECT_EQ(Alive(e), stays);
  }
}

// With 4 walk frames, a shot every 2 loops and one pass through the shot frames: the
// first shot follows the third walk loop, then one follows every second loop.
TEST_F(EnemyBase, AShooterFiresAfterItsThirdLoopThenEverySecondLoop) {
  BuildFlat(3);
  EnemyControllerBase* e = Spawn("Crab", 10);
  engine::SpriteLibrary& lib = engine::SpriteLibrary::Of(app.scenes());
  engine::Sprite w0 = lib.Get("sprites/enemies/crab/walk_0"), w1 = lib.Get("sprites/enemies/crab/walk_1");
  e->walkSprites = {w0, w1, w0, w1};
  e->ShotSprites = {lib.Get("sprites/enemies/crab/die_0"), w0};
  e->canShot = true;
  e->shotEveryLoopCount = 2;
  e->shotCount = 1;
  e->animationSpeed = 0.1f;
  e->movementVelocity = 0;
  e->BulletPrefab = "TestBall";
  std::vector<int> shotFrames;
  int frame = 0;
  for (; frame < 60 * 5; ++frame) {
    int before = Count("TestBall(Clone)");
    app.Frame();
    if (Count("TestBall(Clone)") > before) shotFrames.push_back(frame);
  }
  // The frames step every 0.1 s from the start, which shows frame 1: the last walk frame
  // comes at 0.2, 0.6 and 1.0 s; the third time the shot frames follow (1.1, 1.2 s) and
  // the ball one step after the last (1.3 s). Then the walk goes on from frame 1 and every
  // second time round the last frame fires again: 0.9 s later.
  ASSERT_GE(shotFrames.size(), 3u);
  double first = shotFrames[0] / 60.0, gap = (shotFrames[1] - shotFrames[0]) / 60.0;
  EXPECT_NEAR(first, 1.3, 0.03) << "after the third walk loop";
  EXPECT_NEAR(gap, 0.9, 0.02) << "after every second loop";
  EXPECT_NEAR((shotFrames[2] - shotFrames[1]) / 60.0, 0.9, 0.02);
}

// Mended: an enemy killed before it started still leaves the level at y = −14, and a
// late BeginWalk does not wake it.
TEST_F(EnemyBase, AnEnemyKilledBeforeItStartedIsRemovedBelowTheLevel) {
  BuildFlat(3);
  engine::Handle<EnemyControllerBase> e = Spawn("Worm", 60);
  Frames(2);
  ASSERT_FALSE(e->Started());
  e->DieFlipVertical(false);
  e->BeginWalk();
  EXPECT_FALSE(e->Started()) << "BeginWalk does nothing for a dead enemy";
  ASSERT_TRUE(Until([&] { return !Alive(e); }, 5)) << "removed once it fell to y = -14";
}

TEST_F(EnemyBase, WithoutWalkFramesAnEnemyStaysIdleAndTheWalkAnimationDoesNothing) {
  BuildFlat(3);
  EnemyControllerBase* frog = Spawn("Worm", 10);
  frog->walkSprites.clear();  // as a template with no frames of its own makes it
  Frames(2);
  EXPECT_TRUE(frog->Started());
  EXPECT_TRUE(frog->isPaused()) << "its own component moves it";
  std::string shown = ShownBy(frog);
  frog->WalkAnimation();  // no frames to step through: nothing, not a division by zero
  Seconds(0.5);
  EXPECT_EQ(ShownBy(frog), shown);
}

// Markers that overlap at the join of two ground pieces switch each other off; a walker
// on a ledge turns at its edge.
TEST_F(EnemyBase, EdgeMarkersTurnWalkersAndSwitchOffAtAJoin) {
  Build({{-10, playertest::kGroundY, 20, 2}, {10, playertest::kGroundY, 20, 2}, {12, -3, 4, 1}}, {3, playertest::kGroundY});
  Frames(5);
  int active = 0, total = 0;
  for (auto& o : app.scenes().active().objects())
    if (o && o->GetComponent<EnemyObstacle>()) {
      ++total;
      active += o->activeSelf();
    }
  EXPECT_EQ(total, 6);
  EXPECT_EQ(active, 4) << "the two at x = 10 met and switched off";

  EnemyControllerBase* worm = Spawn("Worm", 14, -3);
  float minX = 14, maxX = 14;
  for (int f = 0; f < 60 * 8; ++f) {
    app.Frame();
    minX = std::min(minX, PosOf(worm).x);
    maxX = std::max(maxX, PosOf(worm).x);
  }
  EXPECT_GT(PosOf(worm).y, -3.5f) << "still on the ledge";
  EXPECT_LT(minX, 12.5f) << "it walked to the left end";
  EXPECT_GT(maxX, 15.5f) << "turned there and walked to the right end";
}

}  // namespace
