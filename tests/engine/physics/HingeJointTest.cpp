#include "engine/physics/HingeJoint2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using HingeJointTest = PhysicsFixture;

// A pinned plank turns at the motor's speed about the point where it started, against
// gravity and a weight dropped on one end; the pin ends with the plank, the component or
// the scene, in any order.
TEST_F(HingeJointTest, APinnedPlankTurnsInPlaceAtTheMotorsSpeedAndLetsGoCleanly) {
  GameObject& plank = Object("plank", {4, 2});
  Rigidbody2D& rb = Body(plank);
  Box(plank, {3, 0.5f});
  auto& hinge = plank.AddComponent<HingeJoint2D>();
  hinge.motorSpeed = -90;
  GameObject& weight = Object("weight", {5.2f, 3});
  Body(weight);
  Box(weight, {0.5f, 0.5f});
  Step(1);
  ASSERT_TRUE(hinge.pinned());
  Step(50);
  EXPECT_NEAR(rb.rotation(), -90 * 51 * 0.02f, 3);
  EXPECT_NEAR(rb.position().x, 4, 1e-2);
  EXPECT_NEAR(rb.position().y, 2, 1e-2);

  scenes.Destroy(&hinge);  // the plank falls free
  Step(30);
  EXPECT_LT(rb.position().y, 1);

  GameObject& second = Object("second", {0, 0});
  Body(second);
  Box(second, {3, 0.5f});
  second.AddComponent<HingeJoint2D>();
  Step(2);
  scenes.DestroyImmediate(&second);  // body and pin go together
  Step(2);

  GameObject& third = Object("third", {0, 0});
  Body(third);
  Box(third, {3, 0.5f});
  third.AddComponent<HingeJoint2D>();
  Step(2);
  Reload();  // the world goes with the scene
  Step(2);
}

}  // namespace
}  // namespace physicstest
