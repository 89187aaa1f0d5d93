/*
 * Checks what solid contacts report and how triggers and the layer matrix decide whether two
 * colliders meet. Each test builds a ground and a box, watches the callbacks where needed and
 * steps the world. Shape sizes are full widths and heights, so ground centred at -1 with height 1
 * has its top at -0.5, where a unit box rests centred at 0.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using CollisionTest = PhysicsFixture;

TEST_F(CollisionTest, LandingReportsOneCollisionEnterToEachSide) {
  GameObject& ground = Object("ground", {0, -1});
  ground.SetTag("Physics");
  Box(ground, {20, 1});
  Watch(ground);
  GameObject& box = Object("box", {0, 2});
  Rigidbody2D& rb = Body(box);
  Box(box, {1, 1});
  Watch(box);

  Step(120);  // lands after about 0.7 s, then rests

  const auto mine = Of("box", "collide");
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].other, "ground");
  EXPECT_EQ(mine[0].otherTag, "Physics");
  EXPECT_EQ(mine[0].otherBody, nullptr);
  EXPECT_NEAR(mine[0].normal.x, 0, 1e-5);
  EXPECT_NEAR(mine[0].normal.y, 1, 1e-5);   // from the ground towards the box
  // The velocity is the other side's minus one's own: a drop of 2 units ends at about 6.3 units a
  // second downwards, seen here as upwards.
  EXPECT_GT(mine[0].relativeVelocity.y, 5);  // the ground rising towards the falling box
  const auto theirs = Of("ground", "collide");
  ASSERT_EQ(theirs.size(), 1u);
  EXPECT_EQ(theirs[0].other, "box");
  EXPECT_EQ(theirs[0].otherBody, &rb);
  EXPECT_NEAR(theirs[0].normal.y, -1, 1e-5);
  EXPECT_EQ(theirs[0].step, mine[0].step);
  EXPECT_NEAR(box.transform().position().y, 0.0f, 0.03f);  // resting on the top at -0.5
  // Two solid colliders produce no trigger callbacks.
  EXPECT_EQ(Count("box", "enter") + Count("box", "stay") + Count("box", "exit"), 0);
}

TEST_F(CollisionTest, BecomingATriggerDropsThroughTheGroundAsATriggerPair) {
  // The death fall: the body collider turns into a trigger while resting on the ground.
  GameObject& ground = Object("ground", {0, -1});
  Box(ground, {20, 1});
  GameObject& box = Object("box", {0, 0});
  Body(box);
  BoxCollider2D& coll = Box(box, {1, 1});
  Watch(box);
  Step(30);
  ASSERT_EQ(Count("box", "collide"), 1);

  coll.SetTrigger(true);
  Step(60);

  EXPECT_LT(box.transform().position().y, -3);
  const auto seen = Of("box", "", "ground");
  // One collision plus at least an enter and an exit; this also makes skipping the first event
  // below valid.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0].kind, "collide");
  ExpectEnterStaysExit(std::vector<Event>(seen.begin() + 1, seen.end()));
}

TEST_F(CollisionTest, LayerMatrixAppliesToSolidsAndTriggersAndFollowsLayerChanges) {
  for (bool trigger : {false, true}) {
    SCOPED_TRACE(trigger ? "trigger ground" : "solid ground");
    Reload();
    world().SetLayerCollision(8, 9, false);
    // Asked in the opposite order to the setting, to show that the matrix is symmetric.
    EXPECT_FALSE(world().LayersCollide(9, 8));
    EXPECT_TRUE(world().LayersCollide(8, 8));
    GameObject& ground = Object("ground", {0, -1});
    ground.SetLayer(9);
    Box(ground, {20, 1}, trigger);
    GameObject& box = Object("box", {0, 0.2f});
    box.SetLayer(8);
    // At 10 units a second a step covers 0.2, less than the ground's thickness of 1, so passing
    // through is due to the layers and not to skipping over it.
    Body(box, BodyType2D::Dynamic, 0).SetVelocity({0, -10});
    Box(box, {1, 1});
    Watch(box);
    Step(30);
    EXPECT_LT(box.transform().position().y, -3);  // straight through
    EXPECT_TRUE(events.empty());

    // Back above the ground on a layer that meets it.
    box.transform().SetPosition({0, 0.2f, 0});
    box.SetLayer(0);
    // The teleport keeps the downward velocity, which carries the box onto the ground again.
    Step(30);
    EXPECT_EQ(Count("box", trigger ? "enter" : "collide", "ground"), 1);
  }
}

TEST_F(CollisionTest, ChangingTheMatrixSeparatesPairsThatTouch) {
  GameObject& ground = Object("ground", {0, -1});
  ground.SetLayer(3);
  Box(ground, {20, 1});
  GameObject& box = Object("box", {0, 0});
  box.SetLayer(4);
  Body(box);
  Box(box, {1, 1});
  Step(30);
  ASSERT_NEAR(box.transform().position().y, 0.0f, 0.03f);

  world().SetLayerCollision(4, 3, false);
  // The box may be asleep after resting, so the matrix change has to end the existing contact and
  // also set the box moving.
  Step(30);
  EXPECT_LT(box.transform().position().y, -1);
  EXPECT_EQ(world().overlapCount(), 0u);
}

}  // namespace
}  // namespace physicstest
