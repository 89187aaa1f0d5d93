// The land kinds that move through their own component: the cactus, the snowman and
// its snowballs, the frog, the spider on its web, the birds and the bee, the chains; and
// how each of them can be killed.
#include <cmath>

#include "engine/core/Tween.h"
#include "game/camera/MainCamera.h"
#include "game/enemies/EnemyBee.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyCactus.h"
#include "game/enemies/EnemyChain.h"
#include "game/enemies/EnemyFrog.h"
#include "game/enemies/EnemySpider.h"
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
  /// The middle of the enemy's box in the world (unrotated).
  static engine::Vec3 BoxCentre(EnemyControllerBase* e) {
    auto* box = e->gameObject().GetComponent<engine::BoxCollider2D>();
    return PosOf(e) + engine::Vec3{box->offset().x, box->offset().y, 0};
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

// A dead cactus no longer cycles: neither one shot as it comes up nor one killed while
// it waits at the bottom (a shell, the star) rises again; both fall out of the level.
TEST_F(LandVariants, ADeadCactusStopsCyclingAndFallsOutOfTheLevel) {
  for (bool shotWhileUp : {true, false}) {
    SCOPED_TRACE(shotWhileUp ? "shot as it comes up" : "killed while it waits below");
    BuildFlat(3);
    EnemyControllerBase* base = PlaceOnMap("Cactus", 12);
    engine::Handle<EnemyControllerBase> alive = base;
    const float down = PosOf(base).y;
    if (shotWhileUp) {
      ASSERT_TRUE(Until([&] { return PosOf(base).y > down + 1; }, 4)) << "coming up";
      Bullet(PosOf(base) + engine::Vec3{0, 0.5f, 0});
      Frames(2);
    } else {
      Seconds(1);  // its first wait at the bottom
      base->DieFlipVertical(false);
      Frames(1);
    }
    ASSERT_TRUE(base->isDead());
    EXPECT_EQ(gm.score, 100);
    bool moved = false;
    Until([&] {
      if (!alive) return true;
      if (app.scenes().tweens().Count(alive->gameObject()) > 0) moved = true;
      return false;
    }, 8);
    EXPECT_FALSE(moved) << "no move after its death";
    EXPECT_FALSE(alive) << "it fell out of the level and was removed";
  }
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

// The spider climbs at once to 0.75 of the view's half height, comes down to where it
// hung in the same time, and waits `delay` at the bottom before each later climb.
TEST_F(LandVariants, ASpiderClimbsAtOnceAndWaitsAtTheBottomBeforeEachLaterClimb) {
  BuildFlat(3);
  EnemyControllerBase* base = Place("Spider", {9, -2, 0})->GetComponent<EnemyControllerBase>();
  auto* spider = base->gameObject().GetComponent<EnemySpider>();
  Frames(2);
  const float hung = -2, top = 0.75f * kLevelCameraSize;
  const float t = spider->MoveTime();
  EXPECT_GE(t, 2);
  EXPECT_LE(t, 3);
  EXPECT_LT(SecondsUntil([&] { return PosOf(base).y > hung; }, 1), 0.05) << "no pause before the first climb";
  double up = SecondsUntil([&] { return PosOf(base).y >= top - 0.001f; }, 4);
  EXPECT_NEAR(up, t, 0.05);
  double down = SecondsUntil([&] { return PosOf(base).y <= hung + 0.001f; }, 4);
  EXPECT_NEAR(down, t, 0.05);
  double wait = SecondsUntil([&] { return PosOf(base).y > hung + 0.001f; }, 4);
  EXPECT_NEAR(wait, spider->delay, 0.05) << "the pause before a later climb";
  // Its thread runs from its top up out of the view.
  const engine::GameObject* web = base->gameObject().FindChild("SpiderWeb");
  ASSERT_NE(web, nullptr);
  auto* thread = web->GetComponent<engine::SpriteRenderer>();
  engine::Rect r = thread->worldBounds();
  EXPECT_GT(r.y + r.h, kLevelCameraSize) << "above the top of the view";
  EXPECT_NEAR(r.y, PosOf(base).y + 0.4f, 0.05f) << "down to the spider";
}

// A stomp takes the first of its two lives: the web goes and it drops to the ground,
// where a second stomp kills it. A spider placed with one life drops at once.
TEST_F(LandVariants, AStompedSpiderDropsOnceAndOneWithOneLifeDropsAtOnce) {
  BuildFlat(3);
  EnemyControllerBase* base = Place("Spider", {9, kGroundY + 2.5f, 0})->GetComponent<EnemyControllerBase>();
  auto* spider = base->gameObject().GetComponent<EnemySpider>();
  Frames(2);
  base->DecreaseLife();  // what a stomp does
  Frames(1);
  EXPECT_TRUE(spider->WebDisabled());
  EXPECT_FALSE(base->gameObject().FindChild("SpiderWeb")->activeSelf()) << "its web goes";
  EXPECT_EQ(app.scenes().tweens().Count(base->gameObject()), 0) << "it stops on its thread";
  ASSERT_TRUE(Until([&] { return BodyOf(base)->velocity().y < 0; }, 0.5)) << "and drops";
  Seconds(1.5);
  EXPECT_NEAR(PosOf(base).y, kGroundY + 0.4f, 0.05f) << "onto the ground";
  EXPECT_FALSE(base->isDead());
  DropOnto(base, 1.5f);
  ASSERT_TRUE(Until([&] { return base->isDead(); }, 1.5)) << "the second stomp kills it";
  EXPECT_FALSE(player->GetDead());

  BuildFlat(3);
  engine::GameObject* go = Place("Spider", {40, -2, 0});  // far out of view
  go->GetComponent<EnemyControllerBase>()->lifes = 1;
  Frames(2);
  EXPECT_TRUE(go->GetComponent<EnemySpider>()->WebDisabled());
  EXPECT_FALSE(go->GetComponent<EnemyControllerBase>()->Started());
  ASSERT_TRUE(Until([&] { return go->GetComponent<engine::Rigidbody2D>()->velocity().y < 0; }, 0.5)) << "drops at once";
}

// The web's hook: its destruction drops a living spider; it does nothing when the
// spider itself goes (shot, removed) or the level is unloaded.
TEST_F(LandVariants, DestroyingTheWebDropsALivingSpiderOnly) {
  BuildFlat(3);
  EnemyControllerBase* base = Place("Spider", {9, -2, 0})->GetComponent<EnemyControllerBase>();
  Frames(2);
  app.scenes().Destroy(base->gameObject().FindChild("SpiderWeb"));
  Frames(2);
  EXPECT_EQ(base->lifes, 1) << "its web cut, it loses a life";
  EXPECT_TRUE(base->gameObject().GetComponent<EnemySpider>()->WebDisabled());
  ASSERT_TRUE(Until([&] { return BodyOf(base)->velocity().y < 0; }, 0.5)) << "and drops";

  // Shot: it dies once, scores once, and its removal below the level costs nothing more.
  BuildFlat(3);
  engine::Handle<EnemyControllerBase> shot = Place("Spider", {9, kGroundY + 1.5f, 0})->GetComponent<EnemyControllerBase>();
  Frames(2);
  Bullet(BoxCentre(shot.get()));
  ASSERT_TRUE(Until([&] { return !shot; }, 6)) << "fallen out and removed";
  EXPECT_EQ(gm.score, 100);
  EXPECT_EQ(gm.kills, 1);

  // A spider alive on one life when the level is unloaded: no life lost, no score, even
  // with a web made before it (so taken down first).
  BuildFlat(3);
  engine::GameObject& loose = app.scenes().active().CreateObject("LooseWeb");
  auto& looseWeb = loose.AddComponent<EnemySpiderWeb>();
  engine::GameObject* low = Place("Spider", {9, kGroundY + 0.5f, 0});
  low->GetComponent<EnemyControllerBase>()->lifes = 1;
  looseWeb.mainSpider = low;
  Frames(5);
  int score = gm.score, kills = gm.kills;
  app.scenes().Register("Empty", [](engine::Scene&) {});
  app.scenes().LoadSceneNow("Empty");
  Frames(1);
  EXPECT_EQ(gm.score, score);
  EXPECT_EQ(gm.kills, kills);
}

// A bird started at x 10 that patrols 5 units turns whenever it leaves 5 to 10, and
// faces the way it flies.
TEST_F(LandVariants, ABirdPatrolsFromItsStartToChangeDirectionAfterDistanceLeftOfIt) {
  BuildFlat(3);
  EnemyControllerBase* bird = Place("Bird", {10, kGroundY + 3, 0})->GetComponent<EnemyControllerBase>();
  ASSERT_EQ(bird->gameObject().GetComponent<EnemyBird>()->changeDirectionAfterDistance, 5);
  float lo = 10, hi = 10;
  int turns = 0;
  bool wasRight = false, facingRight = true;
  for (int f = 0; f < 60 * 12; ++f) {
    app.Frame();
    float x = PosOf(bird).x, vx = BodyOf(bird)->velocity().x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    bool right = vx > 0;
    if (f > 0 && right != wasRight) ++turns;
    wasRight = right;
    if (vx != 0 && bird->isFlipped() != right) facingRight = false;
  }
  EXPECT_GT(lo, 5 - 0.1f);
  EXPECT_LT(lo, 5 + 0.01f) << "it reaches 5";
  EXPECT_LT(hi, 10 + 0.1f);
  EXPECT_GE(turns, 3) << "2 units a second over 5 units: about one turn every 2.5 s";
  EXPECT_TRUE(facingRight) << "it faces the way it flies";
  EXPECT_FLOAT_EQ(PosOf(bird).y, kGroundY + 3) << "it keeps its height";
}

// The bee's flight path: up moveDistance in `delay` s, down in `delay` s, no pause; the
// vertical bird does the same over a jump's height. Dead, they stop.
TEST_F(LandVariants, TheBeeAndTheVerticalBirdBobWithoutPauseAndStopWhenDead) {
  for (const char* kind : {"Bee", "VerticalBird"}) {
    SCOPED_TRACE(kind);
    BuildFlat(3);
    EnemyControllerBase* base = Place(kind, {10, kGroundY + 1, 0})->GetComponent<EnemyControllerBase>();
    auto* bee = base->gameObject().GetComponent<EnemyBee>();
    const float y0 = kGroundY + 1;
    double up = SecondsUntil([&] { return PosOf(base).y >= y0 + bee->moveDistance - 0.001f; }, 6);
    EXPECT_NEAR(up, bee->delay, 0.05);
    Frames(1);
    EXPECT_LT(PosOf(base).y, y0 + bee->moveDistance) << "no pause at the top";
    double down = SecondsUntil([&] { return PosOf(base).y <= y0 + 0.001f; }, 6);
    EXPECT_NEAR(down, bee->delay - 1 / 60.0, 0.05);
    Frames(1);
    EXPECT_GT(PosOf(base).y, y0) << "nor at the bottom";
    Seconds(bee->delay / 2);
    base->DieFlipVertical(false);
    Frames(1);
    EXPECT_EQ(app.scenes().tweens().Count(base->gameObject()), 0);
  }
}

// A chain with StaticSpeed turns at rotateAngle degrees a second, clockwise; others draw
// a direction and 50 to 79 degrees a second. Its ball hurts, shots and stomps do not
// harm it, and nothing happens before it comes into view.
TEST_F(LandVariants, AChainTurnsItsBallRoundItsAnchorAndTheBallHurts) {
  BuildFlat(3);
  engine::GameObject* fixed = Place("Chain", {40, kGroundY + 4, 0});  // out of view for now
  auto* chain = fixed->GetComponent<EnemyChain>();
  chain->StaticSpeed = true;
  chain->rotateAngle = 90;
  Seconds(1);
  EXPECT_FLOAT_EQ(fixed->transform().rotation().EulerDeg().z, 0) << "still, out of view";
  fixed->transform().SetPosition({12, kGroundY + 4, 0});
  Frames(2);  // it comes into view and its base starts
  float a0 = fixed->transform().rotation().EulerDeg().z;
  Seconds(0.5);
  float a1 = fixed->transform().rotation().EulerDeg().z;
  EXPECT_NEAR(std::remainder(a1 - a0, 360.0f), -45, 0.5f) << "90 a second, clockwise";
  EXPECT_EQ(chain->Direction(), 1);

  int lefts = 0;
  for (int i = 0; i < 20; ++i) {
    engine::GameObject* c = Place("Chain", {50, 0, 0});
    Frames(1);
    auto* ch = c->GetComponent<EnemyChain>();
    EXPECT_GE(ch->rotateAngle, 50);
    EXPECT_LE(ch->rotateAngle, 79);
    EXPECT_EQ(ch->rotateAngle, std::floor(ch->rotateAngle)) << "whole degrees";
    lefts += ch->Direction() == -1;
  }
  EXPECT_GT(lefts, 2);
  EXPECT_LT(lefts, 18);

  // The ball, not the anchor, is the hazard; a shot is spent on it.
  BuildFlat(3);
  engine::GameObject* c = Place("Chain", {9, kGroundY + 2.5f, 0});
  c->GetComponent<EnemyChain>()->StaticSpeed = true;
  c->GetComponent<EnemyChain>()->rotateAngle = 0;
  EnemyControllerBase* base = c->GetComponent<EnemyControllerBase>();
  Frames(2);
  engine::Handle<engine::GameObject> b = Bullet(BoxCentre(base));
  Frames(2);
  EXPECT_FALSE(b->GetComponent<BulletController>()->isActive) << "spent";
  EXPECT_FALSE(base->isDead());
  player->transform().SetPosition({BoxCentre(base).x, kGroundY, 0});
  ASSERT_TRUE(Until([&] { return player->GetDead(); }, 0.5)) << "the ball hangs at his height and hurts";
}

// While the game is paused (time scale 0) nothing of theirs moves: not the snowball's
// turn, which counts frames, nor the chain, the frog's leaps or the cactus's wait.
TEST_F(LandVariants, NothingMovesWhileTheGameIsPaused) {
  BuildFlat(3);
  engine::GameObject* ball = Place("SnowBall", {14, kGroundY + 3, 0});
  engine::GameObject* chain = Place("Chain", {10, kGroundY + 4, 0});
  EnemyControllerBase* frog = Spawn("Frog", 12);
  EnemyControllerBase* cactus = PlaceOnMap("Cactus", 20);
  Seconds(0.5);
  auto& clock = app.scenes().context().time;
  clock.timeScale = 0;
  const float ballTurn = ball->transform().rotation().EulerDeg().z;
  const float chainTurn = chain->transform().rotation().EulerDeg().z;
  const engine::Vec3 frogAt = PosOf(frog), cactusAt = PosOf(cactus);
  Seconds(8);
  EXPECT_FLOAT_EQ(ball->transform().rotation().EulerDeg().z, ballTurn);
  EXPECT_FLOAT_EQ(chain->transform().rotation().EulerDeg().z, chainTurn);
  EXPECT_FLOAT_EQ(PosOf(frog).x, frogAt.x);
  EXPECT_FLOAT_EQ(PosOf(cactus).y, cactusAt.y);
  clock.timeScale = 1;
  Frames(2);
  EXPECT_NE(ball->transform().rotation().EulerDeg().z, ballTurn) << "it turns again";
  ASSERT_TRUE(Until([&] { return BodyOf(frog)->velocity().y > 1; }, 3)) << "the leap comes after the pause";
}

// Each kind dies as its template allows: a stomp, a projectile, a sliding shell.
enum class StompDoes { Hurts, Kills, TakesALife };
struct KillCase {
  const char* templ;
  StompDoes stomp;
  bool shot, shell;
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
    int lifes = e->lifes;
    Until([&] { return e->lifes != lifes || player->GetDead(); }, 1.5);
    EXPECT_EQ(e->isDead(), c.stomp == StompDoes::Kills);
    EXPECT_EQ(e->lifes == lifes - 1, c.stomp != StompDoes::Hurts);
    EXPECT_EQ(player->GetDead(), c.stomp == StompDoes::Hurts) << "a stomp that cannot kill hurts";
  }
  {
    SCOPED_TRACE("shot");
    BuildFlat(3);
    EnemyControllerBase* e = Spawn(c.templ, 10);
    Frames(2);
    Bullet(BoxCentre(e));
    Frames(3);
    EXPECT_EQ(e->isDead(), c.shot);
  }
  {
    SCOPED_TRACE("shell");
    BuildFlat(3);
    EnemyControllerBase* e = Spawn(c.templ, 10);
    EnemyControllerBase* shell = Spawn("Turtle", 8.5f);  // close: a spider climbs out of reach
    Frames(2);
    shell->Slide(false);
    Until([&] { return e->isDead() || shell->isDead(); }, 1);
    EXPECT_EQ(e->isDead(), c.shell);
  }
}

INSTANTIATE_TEST_SUITE_P(LandKinds, Kills,
                         ::testing::Values(KillCase{"Cactus", StompDoes::Hurts, true, true},
                                           KillCase{"Snowman", StompDoes::Kills, true, true},
                                           KillCase{"Frog", StompDoes::Kills, true, true},
                                           KillCase{"Spider", StompDoes::TakesALife, true, true},
                                           KillCase{"Bird", StompDoes::Kills, true, true},
                                           KillCase{"VerticalBird", StompDoes::Kills, true, true},
                                           KillCase{"Bee", StompDoes::Kills, true, true},
                                           KillCase{"Chain", StompDoes::Hurts, false, false},
                                           KillCase{"ChainLong", StompDoes::Hurts, false, false}),
                         [](const ::testing::TestParamInfo<KillCase>& i) { return std::string(i.param.templ); });

}  // namespace
