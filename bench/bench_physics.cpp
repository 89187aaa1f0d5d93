// One frame of the engine's physics (FixedUpdate, the physics step with its transform
// sync and contact dispatch, Update), beside raw Box2D stepping the same bodies with the
// same game logic written against Box2D directly, at 50, 200 and 2,000 objects, and with
// everything asleep. And the cost of drawing moving bodies between physics steps: the
// busy scene with every body smoothed beside the same scene with none.
//
// The busy scene of N objects: a long static ground with N/2 boxes resting on it (one in
// ten of them carries a feet sensor that touches the ground), 3N/10 boxes falling through
// a grid of static trigger zones (the rest of the N) and lifted back up when they drop
// out of the bottom. Resting boxes go to sleep as they would in a level; the falling
// ones keep the solver and the trigger contacts busy. The sleeping scene: the ground and
// N-1 resting boxes, one in ten with a feet sensor, all asleep after the warm-up.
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

constexpr float kBottom = -30;
constexpr float kLift = 45;
constexpr int kWarmUpSteps = 150;  // long enough for resting boxes to fall asleep

/// How many objects of each kind a scene of `total` objects holds (the ground is one).
struct Mix {
  int resting, feet, falling, zones;
  float fallX;  // where the falling boxes and the zones start, past the resting ones
  static Mix Busy(int total) {
    Mix m{total / 2, total / 20, total * 3 / 10, 0, 0};
    m.zones = total - 1 - m.resting - m.feet - m.falling;
    m.fallX = 1.2f * static_cast<float>(m.resting) + 100;
    return m;
  }
  static Mix Asleep(int total) {
    Mix m{0, 0, 0, 0, 0};
    m.resting = (total - 1) * 10 / 11;
    m.feet = total - 1 - m.resting;
    m.fallX = 1.2f * static_cast<float>(m.resting) + 100;
    return m;
  }
  float groundWidth() const { return fallX - 20; }
};

Vec2 RestingAt(int i) { return {1.2f * static_cast<float>(i), 0.4f}; }
Vec2 FallingAt(const Mix& m, int i) { return {m.fallX + static_cast<float>(i % 30), 10.0f + static_cast<float>(i / 30)}; }
Vec2 ZoneAt(const Mix& m, int i) {
  return {m.fallX + 0.5f + static_cast<float>(i % 30), -5.0f - 2.0f * static_cast<float>(i / 30)};
}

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

  explicit EngineScene(const Mix& m, bool smoothed = true) {
    InstallPhysics(*scenes);
    const auto mode = smoothed ? RigidbodyInterpolation2D::Interpolate : RigidbodyInterpolation2D::None;
    scenes->Register("Bench", [m, mode](Scene& s) {
      GameObject& ground = s.CreateObject("ground");
      ground.transform().SetLocalPosition({m.groundWidth() / 2, -0.5f, 0});
      ground.AddComponent<BoxCollider2D>(Vec2{m.groundWidth(), 1});
      for (int i = 0; i < m.resting; ++i) {
        GameObject& box = s.CreateObject("rest");
        box.transform().SetLocalPosition(RestingAt(i));
        box.AddComponent<Rigidbody2D>().SetFixedRotation(true);
        box.GetComponent<Rigidbody2D>()->SetInterpolation(mode);
        box.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f});
        if (i < m.feet) {
          GameObject& feet = s.CreateObject("feet", &box.transform());
          feet.transform().SetLocalPosition({0, -0.4f, 0});
          feet.AddComponent<BoxCollider2D>(Vec2{0.6f, 0.1f}, Vec2{}, true);
          feet.AddComponent<FeetCounter>();
        }
      }
      for (int i = 0; i < m.falling; ++i) {
        GameObject& box = s.CreateObject("fall");
        box.transform().SetLocalPosition(FallingAt(m, i));
        box.AddComponent<Rigidbody2D>().SetFixedRotation(true);
        box.GetComponent<Rigidbody2D>()->SetInterpolation(mode);
        box.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
        box.AddComponent<Recycler>();
      }
      for (int i = 0; i < m.zones; ++i) {
        GameObject& zone = s.CreateObject("zone");
        zone.transform().SetLocalPosition(ZoneAt(m, i));
        zone.AddComponent<BoxCollider2D>(Vec2{0.6f, 0.6f}, Vec2{}, true);
      }
    });
    scenes->LoadSceneNow("Bench");
    for (int i = 0; i < kWarmUpSteps; ++i) Frame();
  }
  /// One frame of exactly one physics step.
  void Frame() { scenes->Simulate(Time::kFixedStepTicks, 0); }
  /// A 60 Hz frame and what drawing it asks of the bodies (the drawn placements put in
  /// place and back), without the drawing.
  void DrawnFrame() {
    scenes->Simulate(5, 0);
    MotionSmoothing::DrawScope drawn(scenes->motion());
  }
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

  explicit RawScene(const Mix& m) {
    world.SetContactListener(&counter);
    Box(world, b2_staticBody, {m.groundWidth() / 2, -0.5f}, {m.groundWidth(), 1}, false);
    for (int i = 0; i < m.resting; ++i) {
      b2Body* b = Box(world, b2_dynamicBody, RestingAt(i), {0.8f, 0.8f}, false);
      if (i < m.feet) {
        b2PolygonShape feet;
        feet.SetAsBox(0.3f, 0.05f, b2Vec2(0, -0.4f), 0);
        b2FixtureDef fd;
        fd.shape = &feet;
        fd.isSensor = true;
        b->CreateFixture(&fd);
      }
    }
    for (int i = 0; i < m.falling; ++i)
      falling.push_back(Box(world, b2_dynamicBody, FallingAt(m, i), {0.5f, 0.5f}, false));
    for (int i = 0; i < m.zones; ++i) Box(world, b2_staticBody, ZoneAt(m, i), {0.6f, 0.6f}, true);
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
  EngineScene scene(Mix::Busy(static_cast<int>(state.range(0))));
  for (auto _ : state) scene.Frame();
  state.counters["objects"] = static_cast<double>(scene.scenes->active().objectCount());
}
BENCHMARK(BM_EngineFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_RawBox2DStep(benchmark::State& state) {
  RawScene scene(Mix::Busy(static_cast<int>(state.range(0))));
  for (auto _ : state) scene.Frame();
  state.counters["bodies"] = scene.world.GetBodyCount();
}
BENCHMARK(BM_RawBox2DStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Both in one loop, frame for frame, so that they see the same machine at the same time.
void EngineOverRaw(benchmark::State& state, const Mix& m) {
  EngineScene engineScene(m);
  RawScene rawScene(m);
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
  state.counters["objects"] = static_cast<double>(engineScene.scenes->active().objectCount());
  state.counters["raw_us"] = rawUs;
  state.counters["engine_us"] = engineUs;
  state.counters["ratio"] = engineUs / rawUs;
}

void BM_EngineOverRawBox2D(benchmark::State& state) { EngineOverRaw(state, Mix::Busy(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_EngineOverRawBox2D)->Arg(50)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_EngineOverRawBox2DAsleep(benchmark::State& state) {
  EngineOverRaw(state, Mix::Asleep(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_EngineOverRawBox2DAsleep)->Arg(2000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Every body smoothed over none, frame for frame: what smooth motion costs a busy scene.
void BM_SmoothedOverPlain(benchmark::State& state) {
  const Mix m = Mix::Busy(static_cast<int>(state.range(0)));
  EngineScene smoothed(m, true);
  EngineScene plain(m, false);
  using Clock = std::chrono::steady_clock;
  Clock::duration smoothedTime{}, plainTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    plain.DrawnFrame();
    const auto t1 = Clock::now();
    smoothed.DrawnFrame();
    const auto t2 = Clock::now();
    plainTime += t1 - t0;
    smoothedTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  const double plainUs = std::chrono::duration<double, std::micro>(plainTime).count() / n;
  const double smoothedUs = std::chrono::duration<double, std::micro>(smoothedTime).count() / n;
  state.counters["moving"] = static_cast<double>(smoothed.scenes->motion().movingCount());
  state.counters["plain_us"] = plainUs;
  state.counters["smoothed_us"] = smoothedUs;
  state.counters["ratio"] = smoothedUs / plainUs;
}
BENCHMARK(BM_SmoothedOverPlain)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
