#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Tween.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using BodySyncTest = PhysicsFixture;

// Length of one physics step in seconds, used to predict velocities and positions exactly.
constexpr float kDt = 0.02f;
constexpr float kG = 9.81f;

TEST_F(BodySyncTest, StepsMoveTheTransformAndMovingTheTransformTeleportsTheBody) {
  GameObject& go = Object("faller", {0, 10});
  // Depth 2 lies outside the physics plane; it is set so the end of the test can show that steps
  // and teleports leave it alone.
  go.transform().SetLocalPosition({0, 10, 2});
  Rigidbody2D& rb = Body(go);
  Box(go, {1, 1});
  Step(30);
  EXPECT_LT(go.transform().position().y, 9);
  EXPECT_EQ(go.transform().position().xy(), rb.position());

  const Vec2 v = rb.velocity();
  go.transform().SetPosition({30, 50, 2});
  Step(1);
  // Velocity is updated before position, so one step after the teleport the body has moved by the
  // new velocity: 50 + vy * kDt, not 50 + v.y * kDt.
  const float vy = v.y - kG * kDt;
  EXPECT_NEAR(rb.velocity().y, vy, 1e-4);  // a teleport keeps the velocity
  EXPECT_NEAR(rb.position().x, 30, 1e-4);
  EXPECT_NEAR(rb.position().y, 50 + vy * kDt, 1e-4);
  EXPECT_EQ(go.transform().position().z, 2);
}

TEST_F(BodySyncTest, ATweenedTransformCarriesItsBody) {
  GameObject& go = Object("platform", {0, 0});
  Rigidbody2D& rb = Body(go, BodyType2D::Kinematic);
  Box(go, {3, 0.5f});
  TweenParams p;
  p.time = 0.2f;
  p.ease = Ease::Linear;
  scenes.tweens().MoveX(go, 5, p);
  // The tween lasts ten steps' worth of time; the wide bounds below ask only that the body is well
  // on its way, not at an exact spot.
  Step(5);
  EXPECT_GT(rb.position().x, 1);
  EXPECT_LT(rb.position().x, 4);
  Step(10);
  EXPECT_FLOAT_EQ(rb.position().x, 5);
}

TEST_F(BodySyncTest, AStaticColliderMovedOntoASleepingBodyIsFound) {
  GameObject& zone = Object("zone", {0, 0});
  Box(zone, {1, 1}, true);
  GameObject& sleeper = Object("sleeper", {5, 0});
  // Without gravity nothing disturbs the body, so 60 steps, or 1.2 s, outlast the half second of
  // rest Box2D wants before sleep.
  Rigidbody2D& rb = Body(sleeper, BodyType2D::Dynamic, 0);
  Box(sleeper, {1, 1});
  Watch(sleeper);
  Step(60);
  ASSERT_TRUE(rb.IsSleeping());

  // Box2D does not update a contact between a static body and a sleeping one, so the move itself
  // has to get the pair looked at.
  zone.transform().SetPosition({5, 0.2f, 0});
  Step(1);
  EXPECT_EQ(Count("sleeper", "enter", "zone"), 1);
}

TEST_F(BodySyncTest, AChildColliderIsAShapeOfTheParentBodyAndReportsToBoth) {
  GameObject& player = Object("player", {0, 5});
  Rigidbody2D& rb = Body(player);
  // Keeps the player from turning, so the hand stays at x = 2 and level with it during the fall.
  rb.SetFixedRotation(true);
  Box(player, {1, 1});
  Watch(player);
  GameObject& hand = Object("hand", {2, 0}, &player);
  BoxCollider2D& handBox = Box(hand, {0.5f, 0.5f}, true);
  Watch(hand);
  // Sits below the hand and clear of the player's own box, which spans -0.5 to 0.5, so what the
  // player hears of the zone comes through the child.
  GameObject& zone = Object("zone", {2, 0});
  Box(zone, {1, 1}, true);

  Step(1);
  EXPECT_EQ(handBox.attachedRigidbody(), &rb);
  int fixtures = 0;
  for (b2Fixture* f = rb.box2dBody()->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
  EXPECT_EQ(fixtures, 2);

  Step(60);  // falls past the zone
  EXPECT_EQ(hand.transform().position().x, 2);
  EXPECT_NEAR(hand.transform().position().y, player.transform().position().y, 1e-5);
  ExpectEnterStaysExit(Of("hand", "", "zone"));
  ExpectEnterStaysExit(Of("player", "", "zone"));  // the body's object hears its child's contacts
  EXPECT_EQ(Of("player").size(), Of("hand").size());

  // Facing left mirrors the child's shape around the body; the half turn survives the steps.
  player.transform().SetLocalRotation({0, 1, 0, 0});
  Step(3);
  EXPECT_EQ(player.transform().localRotation(), (Quat{0, 1, 0, 0}));
  for (b2Fixture* f = rb.box2dBody()->GetFixtureList(); f; f = f->GetNext()) {
    // The hand's shape is the one sensor on this body; the player's own box is solid.
    if (f->IsSensor()) {
      EXPECT_NEAR(f->GetAABB(0).GetCenter().x, rb.position().x - 2, 1e-4);
    }
  }
  EXPECT_NEAR(handBox.bounds().x + handBox.bounds().w / 2, -2, 1e-5);
}

TEST_F(BodySyncTest, ABodyAddedOrRemovedLaterTakesOrReleasesTheColliders) {
  GameObject& crate = Object("crate", {0, 3});
  BoxCollider2D& coll = Box(crate, {1, 1});
  Step(5);
  EXPECT_EQ(coll.attachedRigidbody(), nullptr);
  EXPECT_EQ(crate.transform().position().y, 3);  // a static collider

  Rigidbody2D& rb = Body(crate);
  Step(5);
  EXPECT_EQ(coll.attachedRigidbody(), &rb);
  EXPECT_LT(crate.transform().position().y, 3);

  scenes.Destroy(&rb);
  // The removal takes effect by the end of this step, so the resting height is read after it.
  Step(1);
  const float y = crate.transform().position().y;
  Step(5);
  EXPECT_EQ(crate.transform().position().y, y);  // static again, where it was left
  EXPECT_EQ(coll.attachedRigidbody(), nullptr);

  GameObject& ball = Object("ball", {0, y + 2});
  Rigidbody2D& ballBody = Body(ball);
  Box(ball, {0.5f, 0.5f});
  Watch(ball);
  Step(60);
  EXPECT_EQ(Count("ball", "collide", "crate"), 1);

  // Re-parented under a body, a loose collider becomes one of its shapes; taken out
  // again, it is static where it was left.
  GameObject& lid = Object("lid", {20, 5});
  BoxCollider2D& lidBox = Box(lid, {1, 0.2f});
  Step(1);
  lid.transform().SetParent(&ball.transform());
  // Moves the ball while the lid hangs on it, so the lid's last place is one it was carried to.
  ballBody.SetVelocity({0, 5});
  Step(5);
  EXPECT_EQ(lidBox.attachedRigidbody(), &ballBody);
  lid.transform().SetParent(nullptr);
  Step(1);
  EXPECT_EQ(lidBox.attachedRigidbody(), nullptr);
  const Vec3 left = lid.transform().position();
  Step(20);
  EXPECT_EQ(lid.transform().position(), left);
}

TEST_F(BodySyncTest, RotationIsWrittenBackAboutZKeepingAMirror) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "facing left" : "facing right");
    Reload();
    GameObject& go = Object("wheel", {0, 0});
    if (mirrored) go.transform().SetLocalRotation({0, 1, 0, 0});
    Rigidbody2D& rb = Body(go, BodyType2D::Dynamic, 0);
    Box(go, {1, 1});
    // Drag would slow the spin, and 25 steps of 0.02 s at 90 degrees a second would then fall
    // short of 45.
    rb.SetAngularDrag(0);
    rb.SetAngularVelocity(90);
    Step(25);  // half a second: 45 degrees counter-clockwise on screen
    EXPECT_NEAR(rb.rotation(), 45, 0.01);
    const Quat q = go.transform().localRotation();
    const Vec3 up = q.Rotate({0, 1, 0});
    // The expected values are the same for both facings, because the turn about z is applied on
    // top of the mirroring half turn.
    EXPECT_NEAR(up.x, -std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(up.y, std::sqrt(0.5f), 1e-4);
    EXPECT_EQ(q.Rotate({1, 0, 0}).x < 0, mirrored);  // x still points left when facing left

    // A rotation set by code turns the body.
    go.transform().SetLocalRotation(Quat::Euler(0, 0, 30));
    // Left at 90 degrees a second, the spin would add 1.8 degrees in the step below and miss the
    // expected 30.
    rb.SetAngularVelocity(0);
    Step(1);
    EXPECT_NEAR(rb.rotation(), 30, 0.01);
  }
}

TEST_F(BodySyncTest, GravityScaleAndDragShapeTheVelocity) {
  struct Case {
    float gravityScale, drag;
  };
  for (const Case c : {Case{1, 0}, Case{2.5f, 0}, Case{0, 0}, Case{1, 3}}) {
    SCOPED_TRACE(testing::Message() << "gravity scale " << c.gravityScale << ", drag " << c.drag);
    Reload();
    GameObject& go = Object("body", {0, 0});
    Rigidbody2D& rb = Body(go, BodyType2D::Dynamic, c.gravityScale);
    rb.SetDrag(c.drag);
    Box(go, {1, 1});
    Step(1);
    // Gravity is added first and drag then divides the result: with scale 1 and drag 3 that is
    // -0.1962 / 1.06, about -0.185.
    EXPECT_NEAR(rb.velocity().y, -kG * c.gravityScale * kDt / (1 + kDt * c.drag), 1e-5);
  }
}

TEST_F(BodySyncTest, MassIsTheSetTotalWhateverTheShapes) {
  GameObject& go = Object("body", {0, 0});
  Rigidbody2D& rb = Body(go, BodyType2D::Dynamic, 0);
  rb.SetMass(2);
  Box(go, {1, 1});
  GameObject& wing = Object("wing", {2, 0}, &go);
  BoxCollider2D& wingBox = Box(wing, {3, 1});
  Box(go, {4, 4}, true);  // triggers weigh nothing either
  Step(1);
  EXPECT_NEAR(rb.box2dBody()->GetMass(), 2, 1e-5);

  rb.AddForce({0, 10}, ForceMode2D::Impulse);
  // An impulse acts at once, without a step: 10 / 2 = 5.
  EXPECT_NEAR(rb.velocity().y, 5, 1e-5);

  // Box2D recomputes mass from the shapes when a body changes type or loses a fixture, so the set
  // total has to be put back after both.
  rb.SetBodyType(BodyType2D::Kinematic);
  rb.SetBodyType(BodyType2D::Dynamic);
  wingBox.SetEnabled(false);
  EXPECT_NEAR(rb.box2dBody()->GetMass(), 2, 1e-5);
  // Clears the 5 left by the first impulse, so the second is measured from rest.
  rb.SetVelocity({0, 0});
  rb.AddForce({0, 10}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb.velocity().y, 5, 1e-5);
}

TEST_F(BodySyncTest, AStaticColliderFollowsAPlainParentThatMovesAfterEverythingHasSettled) {
  // Only the child carries physics; the world hears of the parent's move through it.
  GameObject& marker = Object("marker", {5, 0});
  Body(marker, BodyType2D::Kinematic, 0);
  Box(marker, {0.5f, 0.5f}, true);
  Watch(marker);
  GameObject& holder = Object("holder", {0, 0});
  GameObject& box = Object("box", {0, 1}, &holder);
  Box(box, {1, 1});
  Step(20);
  EXPECT_TRUE(events.empty());

  holder.transform().SetLocalPosition({5, -1});  // the box comes down onto the marker
  Step();
  EXPECT_EQ(Lines("marker"), (std::vector<std::string>{"enter box"}));
  events.clear();
  holder.transform().SetLocalPosition({-5, -1});
  Step();
  EXPECT_EQ(Lines("marker"), (std::vector<std::string>{"exit box"}));
}

TEST_F(BodySyncTest, AShapeOnAChildTurnsWithItsBodyAndFollowsTheChildsOwnMovesAndTheBodysScale) {
  GameObject& arm = Object("arm", {0, 0});
  Body(arm, BodyType2D::Kinematic, 0);
  BoxCollider2D& armBox = Box(arm, {0.2f, 0.2f});
  GameObject& tip = Object("tip", {1, 0}, &arm);
  BoxCollider2D& tipBox = Box(tip, {0.2f, 0.2f}, true);
  GameObject& north = Object("north", {0, 1});
  BoxCollider2D& northBox = Box(north, {0.3f, 0.3f});
  GameObject& far = Object("far", {0, 2});
  BoxCollider2D& farBox = Box(far, {0.3f, 0.3f});
  for (int deg = 0; deg <= 90; deg += 10) {
    arm.transform().SetLocalRotation(Quat::Euler(0, 0, static_cast<float>(deg)));
    Step();
    EXPECT_EQ(world().AreTouching(tipBox, northBox), deg >= 80) << deg << " degrees";
  }
  EXPECT_FALSE(world().AreTouching(armBox, northBox));

  tip.transform().SetLocalPosition({2, 0});  // along the turned arm: up to the far box
  Step();
  EXPECT_FALSE(world().AreTouching(tipBox, northBox));
  EXPECT_TRUE(world().AreTouching(tipBox, farBox));

  arm.transform().SetLocalScale({0.5f, 0.5f, 1});  // the tip comes back to the north box
  Step();
  EXPECT_TRUE(world().AreTouching(tipBox, northBox));
  EXPECT_FALSE(world().AreTouching(tipBox, farBox));
}

// A still kinematic body turned by its Transform step after step (a spinning saw) sleeps
// while nothing dynamic is near, yet meets a sleeping body its arm turns into on the
// very step a body kept awake does, and keeps what it touches awake.
TEST_F(BodySyncTest, AKinematicBodyTurnedByItsTransformSleepsAloneButMeetsSleepingBodies) {
  struct Case {
    const char* name;
    bool armTrigger;
    const char* kind;  // what the sleeper is told
  };
  const Case cases[] = {{"a solid arm", false, "collide"}, {"a trigger arm", true, "enter"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // How often the sleeper heard of the arm on the step it turned into it.
    auto run = [&](bool keepAwake) {
      Reload();
      GameObject& saw = Object("saw", {0, 0});
      Rigidbody2D& sawBody = Body(saw, BodyType2D::Kinematic, 0);
      Box(saw, {4, 0.2f}, c.armTrigger);  // an arm 2 units each way
      // Asleep on a ledge above the arm until the arm turns up to it.
      GameObject& ledge = Object("ledge", {0, 1.6f});
      Box(ledge, {0.6f, 0.2f});
      GameObject& sleeper = Object("sleeper", {0, 1.95f});
      Rigidbody2D& sleeperBody = Body(sleeper);
      Box(sleeper, {0.5f, 0.5f});
      Watch(sleeper);
      auto turn = [&](float deg) {
        saw.transform().SetLocalRotation(Quat::Euler(0, 0, deg));
        if (keepAwake) sawBody.WakeUp();
        Step();
      };
      for (int i = 0; i < 60; ++i) turn(static_cast<float>(i % 5));  // nothing near keeps the saw awake
      EXPECT_TRUE(sleeperBody.IsSleeping());
      EXPECT_EQ(sawBody.IsSleeping(), !keepAwake);
      EXPECT_EQ(Count("sleeper", c.kind, "saw"), 0);
      // One turn from far below the sleeper's box into it: the contact is made and
      // touches in the same step.
      turn(80);
      const int heard = Count("sleeper", c.kind, "saw");
      if (!c.armTrigger) {
        Step();
        EXPECT_FALSE(sleeperBody.IsSleeping());  // knocked off its ledge
        EXPECT_FALSE(sawBody.IsSleeping());
      }
      return heard;
    };
    EXPECT_EQ(run(true), 1);
    EXPECT_EQ(run(false), 1);
  }
}

// A body put down near a sleeping saw that goes to sleep there is met by the saw's next
// turn, though it came while the saw was not looking (only an awake body was near). A
// trigger arm: Box2D wakes both sides of a new solid contact by itself, not of a sensor's.
TEST_F(BodySyncTest, ABodyThatFallsAsleepBesideASleepingKinematicBodyIsMetByItsNextTurn) {
  GameObject& saw = Object("saw", {0, 0});
  Rigidbody2D& sawBody = Body(saw, BodyType2D::Kinematic, 0);
  Box(saw, {4, 0.2f}, true);
  auto turn = [&](float deg) {
    saw.transform().SetLocalRotation(Quat::Euler(0, 0, deg));
    Step();
  };
  GameObject& sleeper = Object("sleeper", {1.8f, 5});
  Rigidbody2D& sleeperBody = Body(sleeper, BodyType2D::Dynamic, 0);
  Box(sleeper, {0.4f, 0.4f});
  Watch(sleeper);
  for (int i = 0; i < 40; ++i) turn(static_cast<float>(i % 5));
  ASSERT_TRUE(sawBody.IsSleeping());
  sleeper.transform().SetPosition({1.8f, 0.7f, 0});  // just above the arm's tip
  for (int i = 0; i < 60; ++i) turn(static_cast<float>(i % 5));
  ASSERT_TRUE(sleeperBody.IsSleeping());
  EXPECT_EQ(Count("sleeper", "enter", "saw"), 0);
  turn(14);  // a little more than before: the tip reaches the sleeper
  EXPECT_EQ(Count("sleeper", "enter", "saw"), 1);
}
}  // namespace
}  // namespace physicstest
