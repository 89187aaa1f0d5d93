#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physicstest {

using namespace engine;

/// One contact callback as a component saw it.
struct Event {
  std::string self;   // the receiving component's object
  std::string kind;   // enter, stay, exit, collide
  std::string other;  // the other collider's object
  std::string otherTag;
  bool otherActive = true;
  std::int64_t step = 0;
  Vec2 normal;
  Rigidbody2D* otherBody = nullptr;
  Vec2 relativeVelocity;
};

/// Writes every contact callback of its object into a shared list; `react` runs after
/// the note and may do anything a game component would.
class ContactLog final : public Component {
 public:
  ContactLog(std::vector<Event>* events, const Time* time) : events_(events), time_(time) {}
  std::function<void(const Event&, Collider2D&)> react;

  void OnTriggerEnter2D(Collider2D& o) override { Note("enter", o); }
  void OnTriggerStay2D(Collider2D& o) override { Note("stay", o); }
  void OnTriggerExit2D(Collider2D& o) override { Note("exit", o); }
  void OnCollisionEnter2D(Collision2D& c) override {
    Event e = Make("collide", *c.collider);
    e.normal = c.normal;
    e.otherBody = c.rigidbody;
    e.relativeVelocity = c.relativeVelocity;
    Push(e, *c.collider);
  }

 private:
  Event Make(const char* kind, Collider2D& o) const {
    GameObject& go = o.gameObject();
    return Event{gameObject().name(), kind, go.name(), go.tag(), go.activeInHierarchy(),
                 time_->physicsTicks / Time::kFixedStepTicks, {}, nullptr, {}};
  }
  void Note(const char* kind, Collider2D& o) { Push(Make(kind, o), o); }
  void Push(const Event& e, Collider2D& o) {
    events_->push_back(e);
    if (react) react(e, o);
  }
  std::vector<Event>* events_;
  const Time* time_;
};

/// A scene with physics, stepped one physics step per frame.
struct PhysicsFixture : ::testing::Test {
  std::vector<Event> events;  // first: outlives the scenes whose components write to it
  Context ctx;
  SceneManager scenes{ctx};

  PhysicsFixture() {
    InstallPhysics(scenes);
    scenes.Register("Physics", [](Scene&) {});
    scenes.LoadSceneNow("Physics");
  }

  /// A fresh scene (and world) for the next case of a table.
  void Reload() {
    scenes.LoadSceneNow("Physics");
    events.clear();
  }

  Scene& scene() { return scenes.active(); }
  PhysicsWorld& world() { return *PhysicsWorld::Of(scene()); }
  std::int64_t step() const { return ctx.time.physicsTicks / Time::kFixedStepTicks; }

  /// Frames of exactly one physics step each.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) scenes.Simulate(Time::kFixedStepTicks, 0);
  }

  GameObject& Object(std::string name, Vec2 pos, GameObject* parent = nullptr) {
    GameObject& go = scene().CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
    go.transform().SetLocalPosition(pos);
    return go;
  }
  BoxCollider2D& Box(GameObject& go, Vec2 size, bool trigger = false, Vec2 offset = {}) {
    return go.AddComponent<BoxCollider2D>(size, offset, trigger);
  }
  Rigidbody2D& Body(GameObject& go, BodyType2D type = BodyType2D::Dynamic, float gravityScale = 1) {
    auto& rb = go.AddComponent<Rigidbody2D>();
    rb.SetBodyType(type);
    rb.SetGravityScale(gravityScale);
    return rb;
  }
  ContactLog& Watch(GameObject& go) { return go.AddComponent<ContactLog>(&events, &ctx.time); }

  /// Events received by `self`, optionally only those of one kind and one other.
  std::vector<Event> Of(const std::string& self, const std::string& kind = "", const std::string& other = "") const {
    std::vector<Event> out;
    for (const Event& e : events)
      if (e.self == self && (kind.empty() || e.kind == kind) && (other.empty() || e.other == other)) out.push_back(e);
    return out;
  }
  int Count(const std::string& self, const std::string& kind, const std::string& other = "") const {
    return static_cast<int>(Of(self, kind, other).size());
  }
  /// "kind other" lines received by `self`, in order.
  std::vector<std::string> Lines(const std::string& self) const {
    std::vector<std::string> out;
    for (const Event& e : events)
      if (e.self == self) out.push_back(e.kind + " " + e.other);
    return out;
  }
};

/// Checks that `self` saw with `other` one enter, a stay on every step after it while
/// the pair lasted, and one exit.
inline void ExpectEnterStaysExit(const std::vector<Event>& seen) {
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen.front().kind, "enter");
  EXPECT_EQ(seen.back().kind, "exit");
  for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
    EXPECT_EQ(seen[i].kind, "stay") << "event " << i;
    EXPECT_EQ(seen[i].step, seen.front().step + static_cast<std::int64_t>(i)) << "a step without its stay";
  }
  EXPECT_EQ(seen.back().step, seen.front().step + static_cast<std::int64_t>(seen.size()) - 1);
}

}  // namespace physicstest
