// Callbacks that change the world while contacts are being delivered. Run under
// AddressSanitizer: a dangling collider or object here is a crash, not a wrong number.
#include <memory>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using DispatchTest = PhysicsFixture;

TEST_F(DispatchTest, AZoneThatDestroysWhatEntersAtOnce) {
  GameObject& zone = Object("zone", {0, 0});
  Box(zone, {6, 2}, true);
  ContactLog& eater = Watch(zone);
  eater.react = [this](const Event& e, Collider2D& other) {
    if (e.kind == "enter") scenes.DestroyImmediate(&other.gameObject());
    if (e.kind == "exit") scenes.Destroy(&other.gameObject());  // the stand-in: harmless
  };
  for (int i = 0; i < 5; ++i) {
    GameObject& coin = Object("coin" + std::to_string(i), {-2.0f + i, 0});
    coin.SetTag("Coin");
    Body(coin, i % 2 ? BodyType2D::Dynamic : BodyType2D::Kinematic, 0);
    Box(coin, {0.5f, 0.5f}, i == 3);
    GameObject& sensor = Object("sensor" + std::to_string(i), {0, 0}, &coin);
    Box(sensor, {0.5f, 0.5f}, true);  // a second pair with the zone, on the same doomed body
    Watch(coin);
  }
  Step(1);
  // The zone was made first: it hears each enter first and eats the coin, whose side is
  // then skipped; its sensor's pair never reaches the zone either.
  EXPECT_EQ(Count("zone", "enter"), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(scene().Find("coin" + std::to_string(i)), nullptr);
  EXPECT_EQ(Of("zone").size(), 5u);

  Step(1);
  // The eaten coins still end their pairs with the zone, stood in for by name and tag.
  const auto exits = Of("zone", "exit");
  ASSERT_EQ(exits.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(exits[i].other, "coin" + std::to_string(i));
    EXPECT_EQ(exits[i].otherTag, "Coin");
    EXPECT_FALSE(exits[i].otherActive);
  }
  Step(3);
  EXPECT_EQ(Of("zone").size(), 10u);
  EXPECT_EQ(world().overlapCount(), 0u);
  EXPECT_EQ(scene().objectCount(), 1u);  // the stand-in is no object of the scene
}

TEST_F(DispatchTest, ObjectsDestroyedFromEveryKindOfCallback) {
  // Each visitor does one thing to the zone or to itself from one callback; the zone is
  // recreated for each.
  struct Case {
    const char* name;
    const char* when;
    bool destroysZone;
  };
  for (const Case c : {Case{"visitor destroys itself on enter", "enter", false},
                       Case{"visitor destroys the zone on enter", "enter", true},
                       Case{"visitor destroys itself on stay", "stay", false},
                       Case{"visitor destroys the zone on stay", "stay", true},
                       Case{"visitor destroys itself on exit", "exit", false}}) {
    SCOPED_TRACE(c.name);
    Reload();
    GameObject& zone = Object("zone", {0, 0});
    zone.SetTag("Trap");
    Box(zone, {2, 2}, true);
    Watch(zone);
    GameObject& visitor = Object("visitor", {0, 0});
    Body(visitor, BodyType2D::Dynamic, 0);
    Box(visitor, {0.5f, 0.5f});
    GameObject& child = Object("child", {0, 0}, &visitor);
    Box(child, {0.4f, 0.4f}, true);
    // The child's callback runs first, then the body object's: destroying the body's
    // object from the child must stop the delivery cleanly.
    ContactLog& log = Watch(child);
    Watch(visitor);
    const std::string when = c.when;
    const bool destroysZone = c.destroysZone;
    log.react = [this, when, destroysZone, &visitor, &zone](const Event& e, Collider2D&) {
      if (e.kind != when) return;
      scenes.DestroyImmediate(destroysZone ? &zone : &visitor);
    };
    Step(3);
    if (std::string(c.when) == "exit") {
      visitor.transform().SetPosition({10, 0, 0});
      Step(2);
    }
    Step(3);
    if (destroysZone) {
      EXPECT_EQ(scene().Find("zone"), nullptr);
      const auto exits = Of("visitor", "exit", "zone");
      ASSERT_EQ(exits.size(), 2u);  // the body's own box and the child's, both end
      EXPECT_EQ(exits[0].otherTag, "Trap");
    } else {
      EXPECT_EQ(scene().Find("visitor"), nullptr);
      EXPECT_EQ(Count("zone", "exit"), 2);  // both of the visitor's colliders
    }
    EXPECT_EQ(world().overlapCount(), 0u);
  }
}

TEST_F(DispatchTest, CallbacksMaySwitchTypesSetVelocitiesAndCreateObjects) {
  GameObject& ground = Object("ground", {0, -1});
  Box(ground, {40, 1});
  GameObject& zone = Object("zone", {0, 2});
  Box(zone, {2, 2}, true);
  GameObject& visitor = Object("visitor", {0, 4});
  Rigidbody2D& rb = Body(visitor);
  Box(visitor, {0.5f, 0.5f});
  ContactLog& log = Watch(visitor);
  int spawned = 0;
  log.react = [&](const Event& e, Collider2D&) {
    if (e.kind == "enter" && e.other == "zone") {
      rb.SetBodyType(BodyType2D::Kinematic);
      rb.SetVelocity({3, 0});
      GameObject& shot = Object("shot" + std::to_string(spawned++), visitor.transform().position().xy());
      Body(shot, BodyType2D::Dynamic, 0).SetVelocity({0, -10});
      Box(shot, {0.2f, 0.2f});
      Watch(shot);
    }
    if (e.kind == "exit" && e.other == "zone") rb.SetBodyType(BodyType2D::Dynamic);
  };
  Step(120);
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(Count("shot0", "enter", "zone"), 1);  // made inside a callback, found next step
  EXPECT_EQ(Count("shot0", "collide", "ground"), 1);
  EXPECT_EQ(Count("visitor", "exit", "zone"), 1);
  EXPECT_EQ(Count("visitor", "collide", "ground"), 1);  // dynamic again, it fell
  EXPECT_GT(visitor.transform().position().x, 1);
}

// Two runs of the same scene give the same positions and the same callbacks, bit for bit.
TEST(PhysicsDeterminism, TheSameSceneRunsTheSameTwice) {
  struct Run {
    std::vector<Event> events;
    std::vector<Vec3> positions;
  };
  auto run = []() {
    Run out;
    Context ctx;
    auto scenes = std::make_unique<SceneManager>(ctx);
    InstallPhysics(*scenes);
    scenes->Register("Pile", [&out, &ctx](Scene& s) {
      GameObject& ground = s.CreateObject("ground");
      ground.transform().SetLocalPosition({0, -1, 0});
      ground.AddComponent<BoxCollider2D>(Vec2{30, 1});
      GameObject& zone = s.CreateObject("zone");
      zone.transform().SetLocalPosition({0, 2, 0});
      zone.AddComponent<BoxCollider2D>(Vec2{10, 1}, Vec2{}, true);
      for (int i = 0; i < 60; ++i) {
        GameObject& b = s.CreateObject("b" + std::to_string(i));
        b.transform().SetLocalPosition({-5.0f + (i % 10), 4.0f + 1.1f * (i / 10), 0});
        b.transform().SetLocalRotation(Quat::Euler(0, 0, 7.0f * i));
        b.AddComponent<Rigidbody2D>();
        b.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f});
        b.AddComponent<ContactLog>(&out.events, &ctx.time);
      }
    });
    scenes->LoadSceneNow("Pile");
    for (int i = 0; i < 150; ++i) scenes->Simulate(Time::kFixedStepTicks, 0);
    for (auto& o : scenes->active().objects())
      if (o) out.positions.push_back(o->transform().position());
    scenes.reset();
    return out;
  };
  const Run first = run();
  const Run second = run();
  ASSERT_EQ(first.positions.size(), second.positions.size());
  for (std::size_t i = 0; i < first.positions.size(); ++i) EXPECT_EQ(first.positions[i], second.positions[i]) << i;
  ASSERT_EQ(first.events.size(), second.events.size());
  ASSERT_GT(first.events.size(), 100u);
  for (std::size_t i = 0; i < first.events.size(); ++i) {
    EXPECT_EQ(first.events[i].self, second.events[i].self);
    EXPECT_EQ(first.events[i].kind, second.events[i].kind);
    EXPECT_EQ(first.events[i].other, second.events[i].other);
    EXPECT_EQ(first.events[i].step, second.events[i].step);
  }
}

}  // namespace
}  // namespace physicstest
