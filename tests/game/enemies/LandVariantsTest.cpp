// The land kinds that move through their own component: the cactus, the snowman and
// its snowballs, the frog; and how each of them can be killed.
#include <cmath>

#include "engine/core/Tween.h"
#include "game/enemies/EnemyCactus.h"
#include "game/enemies/EnemyFrog.h"
#include "tests/game/enemies/EnemyWorld.h"

using namespace enemytest;

namespace {

class LandVariants : public EnemyWorld {
 protected:
  /// An enemy placed as the level builder places one drawn in the tile above the ground.
  EnemyControllerBase* PlaceOnMap(const std::string& templ, float x) {
    engine::GameObject* go = Place(templ, {x, 0, 0});
    auto* base = go->GetComponent<EnemyControllerBase>();
    go->transform().SetPosition({x, kGroundY + 1 + base->adjustYPos, 0});
    return base;
  }
  int Balls() { return Count("SnowBall(Clone)"); }
  engine::GameObject* FirstBall() {
    for (auto& o : app.scenes().active().objects())
      if (o && o->name() == "SnowBall(Clone)" && !o->isDestroyPending()) return o.get();
    return nullptr;
  }
  /// Seconds until `moved` holds, in frames; -1 when it never does within `max`.
  double SecondsUntil(const std::function<bool()>& moved, double max) {
    for (int f = 0; f <= std::lround(max * 60); ++f) {
      if (moved()) return f / 60.0;
      app.Frame();
    }
    return -1;
  }
};

// The cactus waits in the ground while the player stands near; it tests again every
// moveDelay seconds and comes up at the first test after he has gone more than 3 units
// away, stays up moveDelay seconds and goes down again.
TEST_F(LandVariants, ACactusStaysDownNearThePlayerAndComesUpAtTheFirstTestAfterHeLeaves) {
  BuildFlat(3);
  EnemyControllerBase* base = PlaceOnMap("Cactus", 5.5f);
  auto* cactus = base->gameObject().GetComponent<EnemyCactus>();
  Frames(2);
  const float down = PosOf(base).y;
  EXPECT_LT(down + 1.8f - EnemyPivotHeight(1.8f), kGroundY) << "hidden: its top is under the surface";
  Seconds(12);
  EXPECT_FLOAT_EQ(PosOf(base).y, down) << "the player stands 2.5 units away";

  player->transform().SetPosition({1.5f, kGroundY, 0});  // 4 units away
  const float up = down + cactus->moveYDistance;
  double rise = SecondsUntil([&] { return PosOf(base).y > down + 0.01f; }, cactus->moveDelay + 0.1);
  ASSERT_GE(rise, 0) << "it comes up at the next test, within moveDelay";
  double top = SecondsUntil([&] { return PosOf(base).y >= up - 0.001f; }, 2 * cactus->moveTime);
  EXPECT_NEAR(top, cactus->moveTime, 0.05) << "the rise takes moveTime";
  EXPECT_NEAR(PosOf(base).y - EnemyPivotHeight(1.8f), kGroundY, 0.01f) << "it stands on the ground when up";
  double sink = SecondsUntil([&] { return PosOf(base).y < up - 0.01f; }, 2 * cactus->moveDelay);
  EXPECT_NEAR(sink, cactus->moveDelay, 0.05) << "it stays up moveDelay";
  double bottom = SecondsUntil([&] { return PosOf(base).y <= down + 0.001f; }, 2 * cactus->moveTime);
  EXPECT_NEAR(bottom, cactus->moveTime, 0.05);
}

// A shot cactus pops up and falls out of the level: its cycle ends with it.
TEST_F(LandVariants, ADeadCactusStopsCyclingAndFallsOutOfTheLevel) {
  BuildFlat(3);
  EnemyControllerBase* base = PlaceOnMap("Cactus", 12);
  engine::Handle<EnemyControllerBase> alive = base;
  const float down = PosOf(base).y;
  ASSERT_TRUE(Until([&] { return PosOf(base).y > down + 1; }, 4)) << "coming up";
  Bullet(PosOf(base) + engine::Vec3{0, 0.5f, 0});
  Frames(2);
  ASSERT_TRUE(base->isDead());
  EXPECT_EQ(gm.score, 100);
  EXPECT_EQ(app.scenes().tweens().Count(base->gameObject()), 0) << "its move is stopped";
  float lowest = PosOf(base).y;
  bool rose = false;
  Until([&] {
    if (!alive) return true;
    float y = PosOf(alive.get()).y;
    if (y > lowest + 0.5f && base->transform().position().y < kGroundY) rose = true;
    lowest = std::min(lowest, y);
    return false;
  }, 8);
  EXPECT_FALSE(alive) << "it fell out of the level and was removed";
  EXPECT_FALSE(rose) << "no rise after its death";
}

// The snowman's cannon fires after four idle loops (0.4 s each: the first shot frame at
// 1.6 s, the ball from it 0.4 s later), then every 1.6 s. Each ball flies left at 10,
// turns 5 degrees a frame and is removed once out of sight.
TEST_F(LandVariants, TheSnowmanFiresOnItsCycleAndItsBallsTurnFlyLeftAndGoOutOfSight) {
  BuildFlat(3);
  EnemyControllerBase* snowman = Spawn("Snowman", 14);
  const double startTime = app.scenes().context().time.time;
  double first = SecondsUntil([&] { return Balls() > 0; }, 3);
  EXPECT_NEAR(first, 2.0, 0.05);
  engine::Handle<engine::GameObject> h = FirstBall();
  ASSERT_TRUE(h);
  engine::GameObject* ball = h.get();
  EXPECT_NEAR(ball->transform().position().x, PosOf(snowman).x - 0.5f, 0.2f) << "from the muzzle, on its left";
  EXPECT_LT(ball->transform().position().y, kGroundY + 1.1f) << "low enough to hit a small player";
  Frames(2);
  EXPECT_FLOAT_EQ(ball->GetComponent<engine::Rigidbody2D>()->velocity().x, -10);
  float a0 = ball->transform().rotation().EulerDeg().z;
  Frames(1);
  float a1 = ball->transform().rotation().EulerDeg().z;
  EXPECT_NEAR(std::remainder(a1 - a0, 360.0f), 5, 0.01f) << "5 degrees a frame";
  // Out of sight it goes: the frame after its picture has left the camera's view.
  const engine::GameObject* cam = app.scenes().FindWithTag("MainCamera");
  float lastX = 0;
  ASSERT_TRUE(Until([&] {
    if (!h) return true;
    lastX = h->transform().position().x;
    return false;
  }, 4)) << "removed";
  float left = cam->transform().position().x - gm.cameraWidth / 2;
  EXPECT_LT(lastX, left) << "not before it is out of sight";
  EXPECT_GT(lastX, left - 0.5f) << "but as soon as it is";
  double second = SecondsUntil([&] { return Balls() > 0; }, 2);
  EXPECT_GE(second, 0) << "the next one, 1.6 s after the first";
  EXPECT_NEAR(first + 1.6, app.scenes().context().time.time - startTime, 0.05);
  EXPECT_EQ(gm.kills, 0) << "leaving the view is no kill";
}

// A ball is an enemy: a small player it hits dies; a stomp drops it, a shot pops it, and
// shells and walkers pass through it.
TEST_F(LandVariants, ASnowballHurtsThePlayerItHitsAStompDropsItAShotPopsIt) {
  BuildFlat(3);
  Place("SnowBall", {8, kGroundY + 0.5f, 0});
  EnemyControllerBase* shell = Spawn("Turtle", 6);
  Frames(1);
  shell->Slide(false);
  ASSERT_TRUE(Until([&] { return player->GetDead(); }, 1)) << "it flew into him";
  EXPECT_FALSE(shell->isDead()) << "the shell and the ball passed each other";
  EXPECT_EQ(gm.kills, 0);

  BuildFlat(3);
  engine::GameObject* ball = Place("SnowBall", {9, kGroundY + 0.5f, 0});
  auto* base = ball->GetComponent<EnemyControllerBase>();
  Frames(2);
  ball->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});  // held still for the stomp
  player->transform().SetPosition({PosOf(base).x - 0.2f, PosOf(base).y + 1.2f, 0});
  body->SetVelocity({0, -5});
  ASSERT_TRUE(Until([&] { return base->isDead(); }, 0.5));
  EXPECT_FALSE(player->GetDead());
  Frames(10);
  EXPECT_LT(ball->GetComponent<engine::Rigidbody2D>()->velocity().y, 0) << "it drops";

  engine::GameObject* shot = Place("SnowBall", {12, kGroundY + 0.5f, 0});
  Frames(2);
  shot->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});  // or they part before the first step
  Bullet(shot->transform().position());
  Frames(2);
  EXPECT_TRUE(shot->GetComponent<EnemyControllerBase>()->isDead());
  EXPECT_TRUE(shot->FindChild("Sprite")->GetComponent<engine::SpriteRenderer>()->flipY) << "popped upside down";
}

// The frog sits, leaps every 3 s the way it faces and sits where it lands; in the air a
// wall turns it round.
TEST_F(LandVariants, AFrogLeapsEveryThreeSecondsTheWayItFacesAndAWallTurnsIt) {
  BuildFlat(3);
  EnemyControllerBase* frog = Spawn("Frog", 10);
  auto* leaps = frog->gameObject().GetComponent<EnemyFrog>();
  Frames(2);
  const float x0 = PosOf(frog).x;
  double leap = SecondsUntil([&] { return BodyOf(frog)->velocity().y > 1; }, 4);
  EXPECT_NEAR(leap, 3, 0.05);
  EXPECT_FLOAT_EQ(BodyOf(frog)->velocity().x, -leaps->xVel) << "facing left, it leaps left";
  EXPECT_EQ(ShownBy(frog), "sprites/enemies/frog/jump_0");
  EXPECT_FALSE(frog->isPaused()) << "in the air its base walks";
  ASSERT_TRUE(Until([&] { return frog->isPaused(); }, 2)) << "lands";
  EXPECT_EQ(BodyOf(frog)->velocity().x, 0);
  float landed = PosOf(frog).x;
  EXPECT_LT(landed, x0 - 1.5f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(PosOf(frog).x, landed) << "it sits";
  EXPECT_NE(ShownBy(frog).find("frog/idle_"), std::string::npos) << "its idle frames again";
  double next = SecondsUntil([&] { return BodyOf(frog)->velocity().y > 1; }, 4);
  EXPECT_GT(next, 1.5) << "every 3 s";

  // Facing right it leaps right; a wall on its way turns it back.
  Build({{-10, kGroundY, 300, 2}, {13, kGroundY + 3, 1, 3}}, {3, kGroundY});
  Frames(5);
  frog = Spawn("Frog", 11.5f);
  Frames(1);
  SpriteOf(frog)->flipX = true;
  ASSERT_TRUE(Until([&] { return BodyOf(frog)->velocity().y > 1; }, 4));
  EXPECT_GT(BodyOf(frog)->velocity().x, 0);
  ASSERT_TRUE(Until([&] { return BodyOf(frog)->velocity().x < 0; }, 1)) << "turned at the wall";
  EXPECT_FALSE(frog->isFlipped()) << "and faces the way it goes";
  ASSERT_TRUE(Until([&] { return frog->isPaused(); }, 2));
  EXPECT_LT(PosOf(frog).x, 11.5f);
}

// Each kind dies as its template allows: a stomp, a projectile, a sliding shell.
struct KillCase {
  const char* templ;
  bool stomp, shot, shell;
};
class Kills : public LandVariants, public ::testing::WithParamInterface<KillCase> {};

TEST_P(Kills, EachKindDiesAsItsTemplateAllows) {
  const KillCase& c = GetParam();
  {
    SCOPED_TRACE("stomp");
    BuildFlat(3);
    EnemyControllerBase* e = Spawn(c.templ, 10);
    Frames(2);
    DropOnto(e, 1.5f);
    Until([&] { return e->isDead() || player->GetDead(); }, 1.5);
    EXPECT_EQ(e->isDead(), c.stomp);
    EXPECT_EQ(player->GetDead(), !c.stomp) << "a stomp that cannot kill hurts";
  }
  {
    SCOPED_TRACE("shot");
    BuildFlat(3);
    EnemyControllerBase* e = Spawn(c.templ, 10);
    Frames(2);
    Bullet(PosOf(e));
    Frames(3);
    EXPECT_EQ(e->isDead(), c.shot);
  }
  {
    SCOPED_TRACE("shell");
    BuildFlat(3);
    EnemyControllerBase* e = Spawn(c.templ, 10);
    EnemyControllerBase* shell = Spawn("Turtle", 6);
    Frames(2);
    shell->Slide(false);
    Until([&] { return e->isDead() || shell->isDead(); }, 1);
    EXPECT_EQ(e->isDead(), c.shell);
  }
}

INSTANTIATE_TEST_SUITE_P(LandKinds, Kills,
                         ::testing::Values(KillCase{"Cactus", false, true, true}, KillCase{"Snowman", true, true, true},
                                           KillCase{"Frog", true, true, true}),
                         [](const ::testing::TestParamInfo<KillCase>& i) { return std::string(i.param.templ); });

}  // namespace
