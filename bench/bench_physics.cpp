// One frame of the engine with 2,000 physics objects (FixedUpdate, the physics step with
// its transform sync and contact dispatch, Update), beside raw Box2D stepping the same
// bodies with the same game logic written against Box2D directly.
//
// The scene: a long static ground with 1,000 boxes resting on it (100 of them carry a
// feet sensor that touches the ground), 600 boxes falling through a grid of 299 static
// trigger zones and lifted back up when they drop out of the bottom. Resting boxes go
// to sleep as they would in a level; the falling ones keep the solver and the trigger
// contacts busy.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

constexpr int kResting = 1000;
constexpr int kFeet = 100;  // the first kResting boxes with a feet sensor
constexpr int kFalling = 600;
constexpr int kZones = 299;  // 1 ground + 1000 + 100 + 600 + 299 = 2000 objects
constexpr float kFallX = 1300;
constexpr float kBottom = -30;
constexpr float kLift = 45;
constexpr int kWarmUpSteps = 100;

Vec2 RestingAt(int i) { return {1.2f * i, 0.4f}; }
Vec2 FallingAt(int i) { return {kFallX + (i % 30), 10.0f + (i / 30)}; }
Vec2 ZoneAt(int i) { return {kFallX + 0.5f + (i % 30), -5.0f - 2.0f * (i / 30)}; }

// ---------------------------------------------------------------------------------
// The engine side.

/// Lifts a falling box back up when it drops out of the bottom.
class Recycler final : public Component {
 public:
  void Start() override { rb_ = gameObject().GetComponent<Rigidbody2D>(); }
  void FixedUpdate() override {
    Transform& t = transform();
    const Vec3 p = t.localPosition();
    if (p.y < kBottom) {
      t.SetLocalPosition({p.x, p.y + kLift, p.z});
      rb_->SetVelocity({0, 0});
    }
  }
  int enters = 0, exits = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++enters; }
  void OnTriggerExit2D(Collider2D&) override { ++exits; }

 private:
  Rigidbody2D* rb_ = nullptr;
};

/// Counts the ground under a feet sensor, as a player does.
class FeetCounter final : public Component {
 public:
  int ground = 0, stays = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++ground; }
  void OnTriggerStay2D(Collider2D&) override { ++stays; }
  void OnTriggerExit2D(Collider2D&) override { --ground; }
};

struct EngineScene {
  Context ctx;
  std::unique_ptr<SceneManager> scenes = std::make_unique<SceneManager>(ctx);

  EngineScene() {
    InstallPhysics(*scenes);
    scenes->Register("Bench", [](Scene& s) {
      GameObject& ground = s.CreateObject("ground");
      ground.transform().SetLocalPosition({(kFallX - 20) / 2, -0.5f, 0});
      ground.AddComponent<BoxCollider2D>(Vec2{kFallX - 20, 1});
      for (int i = 0; i < kResting; ++i) {
        GameObject& box = s.CreateObject("rest");
        box.transform().SetLocalPosition(RestingAt(i));
        box.AddComponent<Rigidbody2D>().SetFixedRotation(true);
        box.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f});
        if (i < kFeet) {
          GameObject& feet = s.CreateObject("feet", &box.transform());
          feet.transform().SetLocalPosition({0, -0.4f, 0});
          feet.AddComponent<BoxCollider2D>(Vec2{0.6f, 0.1f}, Vec2{}, true);
          feet.AddComponent<FeetCounter>();
        }
      }
      for (int i = 0; i < kFalling; ++i) {
        GameObject& box = s.CreateObject("fall");
        box.transform().SetLocalPosition(FallingAt(i));
        box.AddComponent<Rigidbody2D>().SetFixedRotation(true);
        box.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
        box.AddComponent<Recycler>();
      }
      for (int i = 0; i < kZones; ++i) {
        GameObject& zone = s.CreateObject("zone");
        zone.transform().SetLocalPosition(ZoneAt(i));
        zone.AddComponent<BoxCollider2D>(Vec2{0.6f, 0.6f}, Vec2{}, true);
      }
    });
    scenes->LoadSceneNow("Bench");
    for (int i = 0; i < kWarmUpSteps; ++i) Frame();
  }
  /// One frame of exactly one physics step.
  void Frame() { scenes->Simulate(Time::kFixedStepTicks, 0); }
};

// ---------------------------------------------------------------------------------
// The baseline: the same bodies in a bare b2World, the same lifting and counting.

struct Counter final : b2ContactListener {
  int begins = 0, ends = 0;
  void BeginContact(b2Contact*) override { ++begins; }
  void EndContact(b2Contact*) override { ++ends; }
};

struct RawScene {
  b2World world{b2Vec2(0, -9.81f)};
  Counter counter;
  std::vector<b2Body*> falling;

  static b2Body* Box(b2World& w, b2BodyType type, Vec2 at, Vec2 size, bool sensor) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(at.x, at.y);
    def.fixedRotation = true;
    def.angularDamping = 0.05f;
    b2Body* b = w.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(size.x / 2, size.y / 2);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = sensor ? 0.0f : 1.0f;
    fd.friction = 0.4f;
    fd.isSensor = sensor;
    b->CreateFixture(&fd);
    return b;
  }

  RawScene() {
    world.SetContactListener(&counter);
    Box(world, b2_staticBody, {(kFallX - 20) / 2, -0.5f}, {kFallX - 20, 1}, false);
    for (int i = 0; i < kResting; ++i) {
      b2Body* b = Box(world, b2_dynamicBody, RestingAt(i), {0.8f, 0.8f}, false);
      if (i < kFeet) {
        b2PolygonShape feet;
        feet.SetAsBox(0.3f, 0.05f, b2Vec2(0, -0.4f), 0);
        b2FixtureDef fd;
        fd.shape = &feet;
        fd.isSensor = true;
        b->CreateFixture(&fd);
      }
    }
    for (int i = 0; i < kFalling; ++i) falling.push_back(Box(world, b2_dynamicBody, FallingAt(i), {0.5f, 0.5f}, false));
    for (int i = 0; i < kZones; ++i) Box(world, b2_staticBody, ZoneAt(i), {0.6f, 0.6f}, true);
    for (int i = 0; i < kWarmUpSteps; ++i) Frame();
  }

  void Frame() {
    for (b2Body* b : falling) {
      const b2Vec2 p = b->GetPosition();
      if (p.y < kBottom) {
        b->SetTransform(b2Vec2(p.x, p.y + kLift), b->GetAngle());
        b->SetLinearVelocity(b2Vec2(0, 0));
      }
    }
    world.Step(0.02f, 8, 3);
  }
};

void BM_EngineFrame(benchmark::State& state) {
  EngineScene scene;
  for (auto _ : state) scene.Frame();
  state.counters["objects"] = static_cast<double>(scene.scenes->active().objectCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_RawBox2DStep(benchmark::State& state) {
  RawScene scene;
  for (auto _ : state) scene.Frame();
  state.counters["bodies"] = scene.world.GetBodyCount();
}
BENCHMARK(BM_RawBox2DStep)->Unit(benchmark::kMicrosecond);

// Both in one loop, frame for frame, so that they see the same machine at the same time.
void BM_EngineOverRawBox2D(benchmark::State& state) {
  EngineScene engineScene;
  RawScene rawScene;
  using Clock = std::chrono::steady_clock;
  Clock::duration engineTime{}, rawTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    rawScene.Frame();
    const auto t1 = Clock::now();
    engineScene.Frame();
    const auto t2 = Clock::now();
    rawTime += t1 - t0;
    engineTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  const double rawUs = std::chrono::duration<double, std::micro>(rawTime).count() / n;
  const double engineUs = std::chrono::duration<double, std::micro>(engineTime).count() / n;
  state.counters["raw_us"] = rawUs;
  state.counters["engine_us"] = engineUs;
  state.counters["ratio"] = engineUs / rawUs;
}
BENCHMARK(BM_EngineOverRawBox2D)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
