// The world's own overlap test for pairs Box2D leaves out (kinematic and static sides):
// it skips what did not move, but sees every new, enabled, resized or moved collider.
#include <box2d/box2d.h>

#include "engine/core/SceneManager.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace physicstest;

namespace {

using OwnOverlapTest = PhysicsFixture;

/// Edge markers as later enemies carry them: kinematic triggers that never move.
GameObject& Marker(OwnOverlapTest& t, const char* name, Vec2 at) {
  GameObject& m = t.Object(name, at);
  t.Body(m, BodyType2D::Kinematic, 0);
  t.Box(m, {0.5f, 0.5f}, true);
  t.Watch(m);
  return m;
}

TEST_F(OwnOverlapTest, TwoMarkersAtAGroundJointReportTheirEntersThenStayWhileNothingMoves) {
  // Two ground pieces meet at x = 0; both markers sit on the joint and overlap each other.
  GameObject& left = Object("left", {-2, 0});
  Box(left, {4, 1});
  GameObject& right = Object("right", {2, 0});
  Box(right, {4, 1});
  Marker(*this, "a", {-0.1f, 0.5f});
  GameObject& b = Marker(*this, "b", {0.1f, 0.5f});
  Step();
  EXPECT_EQ(Lines("a"), (std::vector<std::string>{"enter left", "enter right", "enter b"}));
  EXPECT_EQ(Lines("b"), (std::vector<std::string>{"enter left", "enter right", "enter a"}));

  events.clear();
  Step(30);  // nothing moves: the pairs go on
  EXPECT_EQ(Count("a", "stay", "left"), 30);
  EXPECT_EQ(Count("a", "stay", "b"), 30);
  EXPECT_EQ(Count("b", "stay", "right"), 30);
  EXPECT_EQ(world().overlapCount(), 5u);

  events.clear();
  b.transform().SetLocalPosition({3, 0.5f});  // off the joint, away from a, still on the right piece
  Step();
  EXPECT_EQ(Lines("b"), (std::vector<std::string>{"stay right", "exit left", "exit a"}));
  EXPECT_EQ(Count("a", "exit", "b"), 1);
  EXPECT_EQ(Count("a", "stay", "left"), 1);
}

TEST_F(OwnOverlapTest, AMarkerEnabledResizedOrBuiltLaterIsTestedAtOnce) {
  GameObject& ground = Object("ground", {0, 0});
  Box(ground, {10, 1});
  GameObject& a = Marker(*this, "a", {0, 2});  // in the air
  Step(5);
  EXPECT_TRUE(events.empty());

  a.GetComponent<BoxCollider2D>()->SetSize({0.5f, 4});  // now reaches down to the ground
  Step();
  EXPECT_EQ(Lines("a"), (std::vector<std::string>{"enter ground"}));

  events.clear();
  a.GetComponent<BoxCollider2D>()->SetEnabled(false);
  Step();
  EXPECT_EQ(Lines("a"), (std::vector<std::string>{"exit ground"}));
  events.clear();
  a.GetComponent<BoxCollider2D>()->SetEnabled(true);
  Step();
  EXPECT_EQ(Lines("a"), (std::vector<std::string>{"enter ground"}));

  events.clear();
  Marker(*this, "late", {1, 0.5f});  // made in the middle of play, on the ground
  Step();
  EXPECT_EQ(Lines("late"), (std::vector<std::string>{"enter ground"}));
}

TEST_F(OwnOverlapTest, StaticCollidersShareBodies) {
  for (int i = 0; i < 20; ++i) Box(Object("block", {static_cast<float>(i % 4), static_cast<float>(i / 4) * 0.5f}), {1, 1});
  Step();
  EXPECT_LT(world().box2d().GetBodyCount(), 5) << "20 static colliders close together";
}

TEST_F(OwnOverlapTest, ComponentsThatOutliveTheirWorldStayInert) {
  GameObject& kept = Object("kept", {0, 0});
  Rigidbody2D& rb = Body(kept, BodyType2D::Dynamic);
  BoxCollider2D& box = Box(kept, {1, 1});
  scenes.DontDestroyOnLoad(kept);
  Step();
  Reload();  // the old scene and its world are gone; the object lives on
  Step(3);
  EXPECT_EQ(rb.box2dBody(), nullptr);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  rb.SetVelocity({1, 0});  // kept as a setting, as before Awake
  rb.SetBodyType(BodyType2D::Kinematic);
  box.SetSize({2, 2});
  EXPECT_FALSE(box.IsTouching(box));
}

}  // namespace
