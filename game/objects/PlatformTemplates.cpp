#include "game/objects/PlatformTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/level/TemplateParts.h"
#include "game/objects/MovingPlatforms.h"
#include "game/state/Tags.h"

using engine::BoxCollider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

namespace {

// Platforms are half a tile thick. A plank is three tiles long, a circling platform four.
constexpr float kThickness = 0.5f;
constexpr float kPlank = 3;
constexpr float kQuadPlank = 4;
constexpr int kSortingOrder = 5;
/// The motor plank turns clockwise at this many degrees per second.
constexpr float kMotorSpeed = -60;

/// The solid box the player stands on, tagged "Physics" (ground for his feet), on a body
/// of `type`; `offset` places the box (and its picture) from the object's position. The
/// player's feet sensor meeting this box is the platform's feet trigger.
void Deck(GameObject& go, engine::BodyType2D type, float width, Vec2 offset, const char* sprite) {
  go.SetTag(Tags::Physics);
  auto& rb = go.AddComponent<Rigidbody2D>();
  rb.SetBodyType(type);
  rb.SetFixedRotation(type != engine::BodyType2D::Dynamic);
  go.AddComponent<BoxCollider2D>(Vec2{width, kThickness}, offset).SetFriction(0);
  go.AddComponent<PlatformSurface>();
  AddSprite(go, sprite, offset, kSortingOrder);
}

/// A plank whose top-left corner is the object's position (the map object's corner).
void Plank(GameObject& go, const char* sprite = "sprites/objects/platform/plank_0") {
  Deck(go, engine::BodyType2D::Kinematic, kPlank, {kPlank / 2, -kThickness / 2}, sprite);
}

GameObject& Child(GameObject& parent, const std::string& name) {
  return parent.scene().CreateObject(name, &parent.transform());
}

}  // namespace

void RegisterPlatformTemplates(engine::TemplateRegistry& t) {
  t.Register("HorizontalPlatform", [](GameObject& go) {
    Plank(go);
    go.AddComponent<MovingPlatformHorizontal>();
  });
  t.Register("VerticalPlatform", [](GameObject& go) {
    Plank(go);
    go.AddComponent<MovingPlatformVertical>();
  });
  t.Register("ZigZagPlatform", [](GameObject& go) {
    Plank(go);
    go.AddComponent<MovingPlatformZigZag>();
  });
  t.Register("GravityPlatform", [](GameObject& go) {
    Deck(go, engine::BodyType2D::Kinematic, kPlank, {kPlank / 2, -kThickness / 2}, "sprites/objects/platform/drop_0");
    go.GetComponent<Rigidbody2D>()->SetFixedRotation(true);  // it drops flat
    go.AddComponent<Platform_Gravity>();
  });

  // The column: four platforms under the object's x, from y = 14 down, 7.8 apart.
  t.Register("VerticalMultiplePlatform", [](GameObject& go) {
    auto& column = go.AddComponent<MovingPlatformVerticalMultiMain>();
    for (int i = 0; i < 4; ++i) {
      GameObject& p = Child(go, "Platform" + std::to_string(i));
      Plank(p);
      auto& sub = p.AddComponent<MovingPlatformVerticalMultiSub>();
      sub.index = i;
      sub.mainPar = &go;
      column.smalls.emplace_back(&p);
    }
    column.last = column.smalls.front();
  });

  // The circling group: the object is the centre; four platforms start at its left, top,
  // right and bottom, 6.25 away (their top edges there), each on an arm to the centre.
  t.Register("QuadPlatform", [](GameObject& go) {
    auto& quad = go.AddComponent<PlatformQuad>();
    AddSprite(go, "sprites/objects/platform/joint_0", {0, 0}, kSortingOrder);
    constexpr float d = Moving_Platform_Big::kDistance;
    const Vec2 starts[4] = {{-d, 0}, {0, d}, {d, 0}, {0, -d}};
    for (int i = 0; i < 4; ++i) {
      GameObject& p = Child(go, "Platform" + std::to_string(i));
      p.transform().SetLocalPosition({starts[i].x, starts[i].y, 0});
      Deck(p, engine::BodyType2D::Kinematic, kQuadPlank, {0, -kThickness / 2}, "sprites/objects/platform/quad_0");
      auto& big = p.AddComponent<Moving_Platform_Big>();
      big.index = i;
      big.parent = &go;
      quad.smalls.emplace_back(&p);

      GameObject& arm = Child(go, "Line" + std::to_string(i));
      auto& line = arm.AddComponent<engine::LineRenderer>();
      line.points.assign(2, go.transform().position());
      line.width = 0.15f;
      line.color = {0.42f, 0.46f, 0.54f, 1};
      auto& ql = arm.AddComponent<PlatformQuadLine>();
      ql.platform = &p;
      ql.parent = &go;
    }
  });

  // "platform_motor": a plank pinned at its middle (the object's position) that a motor
  // turns clockwise for ever. The player can ride it while it is level enough to stand on.
  t.Register("JointPlatform", [](GameObject& go) {
    Deck(go, engine::BodyType2D::Dynamic, kPlank, {0, 0}, "sprites/objects/platform/plank_0");
    auto& rb = *go.GetComponent<Rigidbody2D>();
    rb.SetMass(5);
    rb.SetAngularDrag(0);
    auto& hinge = go.AddComponent<engine::HingeJoint2D>();
    hinge.motorSpeed = kMotorSpeed;
    AddSprite(Child(go, "Hub"), "sprites/objects/platform/joint_0", {0, 0}, kSortingOrder + 1);
    go.FindChild("Hub")->transform().SetLocalScale({0.5f, 0.5f, 1});
  });
}
