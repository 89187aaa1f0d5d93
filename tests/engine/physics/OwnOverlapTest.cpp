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

TEST_F(OwnOverlapTest, ABarTurningInPlaceMeetsAStaticBoxOnlyWhileItCrossesIt) {
  // A kinematic bar 2 long turns 3 degrees a step about its middle; a static box sits
  // above the middle, inside the bar's reach, between 82 and 98 degrees as seen from it.
  GameObject& bar = Object("bar", {0, 0});
  Body(bar, BodyType2D::Kinematic, 0);
  BoxCollider2D& barBox = Box(bar, {2, 0.1f}, true);
  Watch(bar);
  GameObject& box = Object("box", {0, 0.8f});
  BoxCollider2D& boxBox = Box(box, {0.2f, 0.2f});
  bool entered = false, exited = false;
  for (int deg = 0; deg <= 180; deg += 3) {
    bar.transform().SetLocalRotation(Quat::Euler(0, 0, static_cast<float>(deg)));
    Step();
    const bool touching = world().AreTouching(barBox, boxBox);
    if (deg >= 84 && deg <= 96) {
      EXPECT_TRUE(touching) << deg << " degrees: the bar crosses the box";
    }
    if (deg < 75 || deg > 105) {
      EXPECT_FALSE(touching) << deg << " degrees: the bar is clear of the box";
    }
    entered = entered || touching;
    exited = exited || (entered && !touching);
  }
  EXPECT_TRUE(entered && exited);
  ExpectEnterStaysExit(Of("bar", "", "box"));
}

// A spinning saw stands still for long stretches: what turning cannot change about the
// static shapes around it is worked out once per place. The pairs must still be exactly
// the ones whose shapes overlap at every angle, inside its turning circle, outside it and
// across its rim, and again after it moves.
TEST_F(OwnOverlapTest, ASpinningBoxMeetsTheStaticBoxesAroundItExactlyWhenTheirShapesOverlap) {
  GameObject& saw = Object("saw", {0, 0});
  Rigidbody2D& sawBody = Body(saw, BodyType2D::Kinematic, 0);
  BoxCollider2D& sawBox = Box(saw, {1.6f, 1.6f}, true);  // turns within 1.13 of its middle
  struct Still {
    const char* name;
    Vec2 at, size;
  };
  const Still stills[] = {
      {"inside", {0, 0.5f}, {0.4f, 0.2f}},       // within the box at any angle
      {"outside", {0, 1.9f}, {0.4f, 0.2f}},      // beyond the corners' circle
      {"by a corner", {0.85f, 0.85f}, {0.2f, 0.2f}},
      {"across an edge", {1.0f, 0}, {0.2f, 0.2f}},
      {"at the second place", {-3.95f, 0}, {0.2f, 0.2f}},
      {"inside there", {-3.0f, -0.2f}, {0.3f, 0.3f}},
  };
  std::vector<BoxCollider2D*> boxes;
  for (const Still& s : stills) boxes.push_back(&Box(Object(s.name, s.at), s.size));
  b2PolygonShape sawShape;
  sawShape.SetAsBox(0.8f, 0.8f);
  std::vector<int> changes(std::size(stills), 0);
  std::vector<bool> last(std::size(stills), false);
  for (int step = 0; step < 180; ++step) {
    saw.transform().SetLocalPosition(step < 90 ? Vec3{0, 0, 0} : Vec3{-3.0f, 0, 0});
    saw.transform().SetLocalRotation(Quat::Euler(0, 0, 4.0f * static_cast<float>(step)));
    Step();
    const b2Transform sawAt = sawBody.box2dBody()->GetTransform();
    for (std::size_t i = 0; i < std::size(stills); ++i) {
      b2PolygonShape still;
      still.SetAsBox(stills[i].size.x / 2, stills[i].size.y / 2);
      b2Transform stillAt;
      stillAt.Set(b2Vec2(stills[i].at.x, stills[i].at.y), 0);
      const bool overlap = b2TestOverlap(&sawShape, 0, &still, 0, sawAt, stillAt);
      EXPECT_EQ(world().AreTouching(sawBox, *boxes[i]), overlap) << stills[i].name << ", step " << step;
      if (step > 0 && overlap != last[i]) ++changes[i];
      last[i] = overlap;
    }
  }
  // At the move "inside" ends and "inside there" begins; "outside" never meets.
  EXPECT_EQ(changes[0], 1);
  EXPECT_EQ(changes[1], 0);
  EXPECT_EQ(changes[5], 1);
  EXPECT_GT(changes[2], 4);  // the ones across the rim come and go as the saw turns
  EXPECT_GT(changes[3], 4);
  EXPECT_GT(changes[4], 4);
}

TEST_F(OwnOverlapTest, TwoKinematicMarkersCreepingTogetherMeetWhenTheyTouch) {
  // A hundredth of a unit a step each, from a little more than a box apart: both meet
  // before either has gone far from where it was first seen.
  GameObject& a = Marker(*this, "a", {-0.55f, 0});
  GameObject& b = Marker(*this, "b", {0.55f, 0});
  BoxCollider2D& boxA = *a.GetComponent<BoxCollider2D>();
  BoxCollider2D& boxB = *b.GetComponent<BoxCollider2D>();
  Step();
  for (int i = 1; i <= 55; ++i) {
    const float x = 0.55f - 0.01f * static_cast<float>(i);
    a.transform().SetLocalPosition({-x, 0});
    b.transform().SetLocalPosition({x, 0});
    Step();
    const float gap = 2 * x - 0.5f;  // between the boxes (each 0.5 wide)
    if (gap < -0.01f) {
      EXPECT_TRUE(world().AreTouching(boxA, boxB)) << "overlapping by " << -gap;
    }
    if (gap > 0.05f) {
      EXPECT_FALSE(world().AreTouching(boxA, boxB)) << "apart by " << gap;
    }
  }
  EXPECT_EQ(Count("a", "enter", "b"), 1);
  EXPECT_EQ(Count("b", "enter", "a"), 1);
}

TEST_F(OwnOverlapTest, AMarkerCreepingTowardsAStaticBoxPutBesideItMeetsIt) {
  // The marker has looked around itself before the box comes; the box is put down just
  // beside it, and the marker goes on a hundredth of a unit a step.
  GameObject& m = Marker(*this, "m", {0, 0});
  GameObject& box = Object("box", {8, 0});
  BoxCollider2D& boxBox = Box(box, {1, 1});
  BoxCollider2D& markerBox = *m.GetComponent<BoxCollider2D>();
  Step(3);
  box.transform().SetLocalPosition({0.9f, 0});  // its left side at 0.4, the marker's right at 0.25
  Step();
  EXPECT_TRUE(events.empty());
  for (int i = 1; i <= 30; ++i) {
    const float x = 0.01f * static_cast<float>(i);
    m.transform().SetLocalPosition({x, 0});
    Step();
    const float gap = 0.4f - (x + 0.25f);
    if (gap < -0.01f) {
      EXPECT_TRUE(world().AreTouching(markerBox, boxBox)) << "overlapping by " << -gap;
    }
    if (gap > 0.05f) {
      EXPECT_FALSE(world().AreTouching(markerBox, boxBox)) << "apart by " << gap;
    }
  }
  EXPECT_EQ(Count("m", "enter", "box"), 1);
  EXPECT_EQ(Count("m", "exit", "box"), 0);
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
  kept.transform().SetLocalPosition({2, 0});  // nothing of the old world hears of it
  kept.SetLayer(3);
  Step(3);
  EXPECT_EQ(rb.box2dBody(), nullptr);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  rb.SetVelocity({1, 0});  // kept as a setting, as before Awake
  rb.SetBodyType(BodyType2D::Kinematic);
  box.SetSize({2, 2});
  EXPECT_FALSE(box.IsTouching(box));
}

}  // namespace
