// The player's weapons on a level built in code: the basic shot (one per press, its
// kill, its removal), the laser, the flame and the bomb with their counters and the
// unlimited rule, and the bomb against a wall.
#include <algorithm>

#include "game/player/BulletController.h"
#include "game/ui/tam_btn.h"
#include "tests/game/enemies/EnemyWorld.h"

using namespace enemytest;
using engine::Key;

namespace {

// Fires each weapon with the fire key, the player's own shot methods or the HUD buttons, then
// follows the spawned clone by its object name through its hit, its end and its removal.
// BuildShooting() has to come first in a test, since the player and the active scene exist only
// after it.
class PlayerWeapons : public EnemyWorld {
 protected:
  PlayerWeapons() {
    // The flag is static and outlives the fixture, so a value left by one test would reach the
    // next. Starting from false makes the counters count until a tick in the game changes it.
    savedUnlimited_ = StaticStrings::UnlimitedWeapons;
    StaticStrings::UnlimitedWeapons = false;
  }
  ~PlayerWeapons() override { StaticStrings::UnlimitedWeapons = savedUnlimited_; }

  /// Flat ground with the player at x, at the shooting size (or the size given).
  void BuildShooting(float x = 3, int size = 3, std::vector<playertest::Ground> extra = {}) {
    // The size has to be in the settings before Build(), because the player is created there and
    // takes his stored state from them.
    app.settings().SetString(StaticStrings::PrefsPlayerState, std::to_string(size) + ";1");
    std::vector<playertest::Ground> ground{{-10, kGroundY, 300, 2}};
    ground.insert(ground.end(), extra.begin(), extra.end());
    Build(ground, {x, kGroundY});
    Frames(5);
  }
  engine::GameObject* Find(const char* name) { return app.scenes().Find(name); }
  BulletController* Projectile(const char* name) {
    engine::GameObject* go = Find(name);
    // An object marked for removal can still be found by name, so it is treated as already gone,
    // just as Count() does.
    return go && !go->isDestroyPending() ? go->GetComponent<BulletController>() : nullptr;
  }
  tam_btn& Buttons() {
    engine::GameObject& go = app.scenes().active().CreateObject("WeaponButtons");
    return go.AddComponent<tam_btn>();
  }

  bool savedUnlimited_ = false;
};

TEST_F(PlayerWeapons, HoldingFireShootsOnceAndEachNewPressShootsAgain) {
  BuildShooting();
  ASSERT_TRUE(player->GetCanShot());
  Press(Key::Z);
  Frames(20);
  EXPECT_EQ(Count("Bullet(Clone)"), 1) << "held: one shot";
  EXPECT_EQ(Played("shotClip"), 1);
  Release(Key::Z);
  // Gives the release a frame of its own, so the following press is seen as a new one and not as
  // the key still held.
  Frames(1);
  Press(Key::Z);
  Frames(1);
  EXPECT_EQ(Count("Bullet(Clone)"), 2) << "a new press: a second shot";
  Release(Key::Z);
  // Both fly off the view (half a camera width from it) and go.
  EXPECT_TRUE(Until([&] { return Count("Bullet(Clone)") == 0; }, 2));
}

TEST_F(PlayerWeapons, TheSmallOrBigPlayerDoesNotShoot) {
  for (int size : {1, 2}) {
    SCOPED_TRACE(size);
    BuildShooting(3, size);
    Press(Key::Z);
    Frames(3);
    // The key goes up and a frame runs before the next size is built, so the second pass also
    // starts with a fresh press.
    Release(Key::Z);
    Frames(1);
    EXPECT_EQ(Count("Bullet(Clone)"), 0);
  }
}

TEST_F(PlayerWeapons, AShotKillsTheEnemyAheadAndGoesWhenItsHitEffectEnds) {
  BuildShooting();
  engine::Handle<EnemyControllerBase> worm = Spawn("Worm", 9);
  // A worm standing still keeps the distance fixed: from x = 3 to x = 9 at 25 units a second takes
  // about 0.24 s, well inside the 1 s limit below.
  worm->movementVelocity = 0;
  Frames(2);
  Press(Key::Z);
  Frames(1);
  Release(Key::Z);
  // A handle gives null once its object is destroyed, which is how the test sees the shot go. A
  // raw pointer would dangle there.
  engine::Handle<BulletController> shot = Projectile("Bullet(Clone)");
  ASSERT_TRUE(shot.get());
  ASSERT_TRUE(Until([&] { return gm.kills == 1; }, 1)) << "25 units a second reach it at 6 units";
  EXPECT_TRUE(worm->isDead());
  ASSERT_TRUE(shot.get()) << "the hit effect still plays";
  EXPECT_FALSE(shot->isActive);
  EXPECT_TRUE(Until([&] { return !shot.get(); }, 1.5)) << "gone when the effect has ended";
}

TEST_F(PlayerWeapons, AShotStoppedByAWallIsSpent) {
  // A wall 4 units ahead, standing on the ground.
  BuildShooting(3, 3, {{7, kGroundY + 6, 2, 6}});
  Press(Key::Z);
  Frames(1);
  Release(Key::Z);
  engine::Handle<BulletController> shot = Projectile("Bullet(Clone)");
  ASSERT_TRUE(shot.get());
  // The shot may be removed between two checks, so the null test has to come before isActive is
  // read.
  EXPECT_TRUE(Until([&] { return !shot.get() || !shot->isActive; }, 0.5));
  EXPECT_TRUE(Until([&] { return !shot.get(); }, 1.5));
}

TEST_F(PlayerWeapons, OneLaserAtATimeInFrontOfThePlayerForOneSecond) {
  BuildShooting();
  player->Shot_Leaser();
  // Called before any frame has run, so the first laser already blocks the second within the same
  // frame.
  player->Shot_Leaser();
  Frames(1);
  EXPECT_EQ(Count("Leaser(Clone)"), 1);
  EXPECT_EQ(gm.LeaserVal, StaticStrings::Leaser_DefaultVal - 1) << "the second press fired nothing";
  EXPECT_TRUE(player->ActiveRandomColorsEffect);
  engine::GameObject* laser = Find("Leaser(Clone)");
  EXPECT_NEAR(laser->transform().position().x, Pos().x + 4, 0.05f);
  // With the frame above this makes 64 frames, just past the laser's 60.
  Seconds(1.05);
  EXPECT_EQ(Count("Leaser(Clone)"), 0);
  EXPECT_FALSE(player->ActiveRandomColorsEffect);
  player->Shot_Leaser();
  Frames(1);
  EXPECT_EQ(Count("Leaser(Clone)"), 1) << "the first one gone, a new one";
}

TEST_F(PlayerWeapons, TheLaserAndTheFlameKillWhatTheyTouchAndLastTheirSecond) {
  BuildShooting();
  EnemyControllerBase* near = Spawn("Worm", 7);
  near->movementVelocity = 0;
  Frames(2);
  player->Shot_Fire_flame();
  Frames(5);
  EXPECT_TRUE(near->isDead()) << "the flame reaches 3 units ahead";
  // Unlike the basic shot, which turns inactive on its first hit, the flame stays until its time
  // is up.
  EXPECT_EQ(Count("Fire_flame(Clone)"), 1) << "a hit does not spend it";
  EXPECT_EQ(gm.FlameVal, StaticStrings::Flame_DefaultVal - 1);
  Seconds(1);
  EXPECT_EQ(Count("Fire_flame(Clone)"), 0);
}

TEST_F(PlayerWeapons, ButtonsFireWhileTheCounterLastsOrTheWeaponsAreUnlimited) {
  BuildShooting(3, 2);  // big, not shooting: the tick makes them limited
  tam_btn& buttons = Buttons();
  Seconds(2.1);
  EXPECT_FALSE(StaticStrings::UnlimitedWeapons);
  // With the weapons limited, a counter of 0 blocks the button; the bomb below has 1 left, so it
  // fires and drops to 0.
  gm.LeaserVal = 0;
  buttons.L_btn_Clicke();
  Frames(1);
  EXPECT_EQ(Count("Leaser(Clone)"), 0) << "no laser left";
  gm.BombVal = 1;
  buttons.C_btn_Clicked();
  Frames(1);
  EXPECT_EQ(Count("Boom(Clone)"), 1);
  EXPECT_EQ(gm.BombVal, 0);

  // At the shooting size the next tick frees them: a press fires at 0, and the counter
  // stays at 0.
  player->IncreaseLifeTo(3);
  ASSERT_TRUE(Until([&] { return StaticStrings::UnlimitedWeapons; }, 3));
  buttons.L_btn_Clicke();
  Frames(1);
  EXPECT_EQ(Count("Leaser(Clone)"), 1);
  // An unlimited shot takes nothing off: a decrease here would give -1.
  EXPECT_EQ(gm.LeaserVal, 0);
}

TEST_F(PlayerWeapons, ATickWhileFireIsHeldMakesTheWeaponsLimited) {
  BuildShooting();
  // The fixture starts with limited weapons, so the flag has to turn true first. Otherwise the
  // wait for false below would pass at once and prove nothing.
  ASSERT_TRUE(Until([&] { return StaticStrings::UnlimitedWeapons; }, 2.5));
  Press(Key::Z);
  ASSERT_TRUE(Until([&] { return !StaticStrings::UnlimitedWeapons; }, 1.2));
  Release(Key::Z);
  EXPECT_TRUE(Until([&] { return StaticStrings::UnlimitedWeapons; }, 1.2));
}

TEST_F(PlayerWeapons, ABombBouncesOnTheFloorThenStopsAndExplodes) {
  BuildShooting();
  player->Shot_Boom();
  Frames(1);
  engine::Handle<BulletController> bomb = Projectile("Boom(Clone)");
  ASSERT_TRUE(bomb.get());
  auto* rb = bomb->gameObject().GetComponent<engine::Rigidbody2D>();
  float highestRise = 0;
  // 130 frames are about 2.17 s, a little more than the 2 s the bomb rolls. The upward speed is
  // sampled after every frame because a bounce is brief and would be missed by a single check at
  // the end.
  for (int i = 0; i < 130 && !bomb->isStopped(); ++i) {
    Frames(1);
    highestRise = std::max(highestRise, rb->velocity().y);
  }
  EXPECT_GT(highestRise, 7) << "it bounced on the floor";
  EXPECT_TRUE(bomb->isStopped()) << "after 2 s";
  EXPECT_GT(bomb->transform().position().x, Pos().x + 3) << "it rolled forward";
  // Stopping and exploding are separate steps: the bomb lies still for 1 s first, and the 63
  // frames below just cover it.
  EXPECT_FALSE(bomb->hasExploded());
  Seconds(1.05);
  EXPECT_TRUE(bomb->hasExploded()) << "1 s after stopping";
  EXPECT_TRUE(Until([&] { return !bomb.get(); }, 1.1));
  EXPECT_EQ(Played("explosionClip"), 1) << "once, however long it lasts";
}

TEST_F(PlayerWeapons, ABombThrownAgainstAWallStopsAtOnce) {
  BuildShooting(3, 3, {{5, kGroundY + 6, 2, 6}});
  player->Shot_Boom();
  Frames(1);
  engine::Handle<BulletController> bomb = Projectile("Boom(Clone)");
  ASSERT_TRUE(bomb.get());
  // The wall starts 2 units ahead. The 0.6 s limit is far below the 2 s of free rolling, so only
  // the wall can explain the stop.
  EXPECT_TRUE(Until([&] { return bomb->isStopped(); }, 0.6)) << "the wall's side strip stops it";
  Seconds(1.05);
  EXPECT_TRUE(bomb->hasExploded());
}

TEST_F(PlayerWeapons, ABombTouchingAnEnemyKillsItAndExplodesAtOnce) {
  BuildShooting();
  EnemyControllerBase* worm = Spawn("Worm", 5);
  worm->movementVelocity = 0;
  Frames(2);
  player->Shot_Boom();
  // No frame has run since the shot, so the bomb is caught before it can touch the worm 2 units
  // ahead.
  engine::Handle<BulletController> bomb = Projectile("Boom(Clone)");
  ASSERT_TRUE(bomb.get());
  ASSERT_TRUE(Until([&] { return worm->isDead(); }, 1));
  EXPECT_TRUE(bomb->hasExploded());
  EXPECT_FALSE(bomb->isStopped()) << "it did not wait for the fuse";
}

}  // namespace
