// Runs a busy headless scene for a number of frames and prints the final state hash.
// The determinism test runs this program twice, as two processes, and compares.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/App.h"
#include "engine/app/StateHash.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// Keeps random draws, timers, a coroutine, tweens and physics running on one object. Update, Spawn
// and Pulse all draw from random(), so changing the number or order of draws can alter the hash.
class Wanderer : public Component {
 public:
  Wanderer() {
    // InvokeRepeating and the tween's onComplete name these methods by string, so the strings must
    // match.
    Method("Spawn", &Wanderer::Spawn);
    Method("Hop", &Wanderer::Hop);
  }
  void Start() override {
    InvokeRepeating("Spawn", 0.1f, 0.25f);
    StartRoutine(Pulse(this));
  }
  void Update() override {
    Vec3 p = transform().position();
    p.x += random().Range(-1.0f, 1.0f) * time().deltaTime;
    transform().SetPosition(p);
  }
  void OnTriggerEnter2D(Collider2D&) override { ++contacts; }
  void Spawn() {
    Scene& s = gameObject().scene();
    GameObject& b = s.CreateObject("box");
    b.transform().SetPosition({random().Range(-20.0f, 20.0f), random().Range(0.0f, 10.0f), 0});
    b.AddComponent<Rigidbody2D>();
    b.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    // A box lives 0.5 to 3 s and a new one comes every 0.25 s, so about 12 per wanderer exist at
    // most, however long the run.
    scenes().Destroy(&b, random().Range(0.5f, 3.0f));
    TweenParams tp;
    tp.time = 0.7f;
    tp.onComplete = {"Hop", {}, {}};
    // Moves the wanderer, not the box. A path takes 0.7 s but Spawn repeats every 0.25 s, so the
    // next is requested before this one can end.
    scenes().tweens().MovePath(gameObject(), {{1, 2, 0}, {3, -1, 0}, {0, 0, 0}}, tp);
  }
  void Hop() { ++hops; }
  static Routine Pulse(Wanderer* self) {
    for (;;) {
      co_await WaitSeconds(0.3);
      self->transform().SetLocalScale({1 + self->random().Value(), 1, 1});
    }
  }
  int contacts = 0, hops = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number gives 0: no frames run and the hash is that of the freshly loaded
  // scene.
  int frames = argc > 1 ? std::atoi(argv[1]) : 600;
  std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 7;
  AppOptions opt;
  opt.seed = seed;
  opt.prefsDir = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/determinism-probe-prefs";
  App app(opt);
  InstallPhysics(app.scenes());
  app.scenes().Register("Busy", [](Scene& s) {
    GameObject& ground = s.CreateObject("ground");
    ground.transform().SetPosition({0, -2, 0});
    ground.AddComponent<BoxCollider2D>(Vec2{60, 1});
    for (int i = 0; i < 40; ++i) {
      GameObject& w = s.CreateObject("w" + std::to_string(i));
      w.transform().SetPosition({static_cast<float>(i) - 20, 3, 0});
      auto& rb = w.AddComponent<Rigidbody2D>();
      // Seven gravity scales from 0.5 to 0.8: i = 9 leaves remainder 2 and gets 0.6.
      rb.SetGravityScale(0.5f + 0.05f * static_cast<float>(i % 7));
      w.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f}, Vec2{}, i % 3 == 0);
      w.AddComponent<Wanderer>();
    }
  });
  app.scenes().LoadSceneNow("Busy");
  for (int i = 0; i < frames; ++i) app.Frame();
  std::printf("%016llx\n", static_cast<unsigned long long>(HashState(app.scenes())));
  return 0;
}
