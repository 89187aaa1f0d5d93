/*
 * Holds the registered scene builders, swaps the active scene beside a persistent one that
 * survives loads, and advances the game by one frame at a time. LoadScene just records a name,
 * which SwitchIfPending later acts on, while LoadSceneNow builds at once; both end in BuildScene.
 * Simulate moves the clocks first, then runs fixed steps, updates, timed work, late updates and
 * destruction, with the persistent scene ahead of the active one in each phase. The scheduler,
 * routines and tweens are shared by both scenes.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

SceneManager::SceneManager(Context& ctx)
    : ctx_(ctx),
      routines_(ctx.time),
      motion_(ctx.time),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      active_(std::make_unique<Scene>(*this, "")) {
  ctx_.scenes = this;
}

// The scenes are freed in the body, while the scheduler and routine members still exist:
// destroying a component calls into both.
SceneManager::~SceneManager() {
  active_.reset();
  persistent_.reset();
}

void SceneManager::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

void SceneManager::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("cannot load scene \"" + std::string(name) + "\": no scene of that name is registered");
    return;
  }
  // A later request in the same frame replaces this one. An empty string means nothing is pending,
  // and an unknown name leaves an earlier request standing.
  pending_ = std::string(name);
}

void SceneManager::LoadSceneNow(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("cannot load scene \"" + std::string(name) + "\": no scene of that name is registered");
    return;
  }
  pending_.clear();
  // The name is copied first because the view may point into the old scene's own name, which
  // BuildScene frees.
  BuildScene(std::string(name));
}

// Replacing a factory keeps its place in the order. An empty one stops the system from being made
// for later scenes but leaves existing systems alone; a usable one also serves the current scenes
// that lack the system.
void SceneManager::SetSystemFactory(SystemKey key, SystemFactory f) {
  auto it = std::find_if(factories_.begin(), factories_.end(), [key](const Factory& x) { return x.key == key; });
  if (it == factories_.end()) it = factories_.insert(factories_.end(), {key, nullptr});
  it->make = std::move(f);
  if (!it->make) return;
  const SystemFactory make = it->make;  // a factory may set another factory
  for (Scene* s : {persistent_.get(), active_.get()})
    if (s && !s->system(key)) s->SetSystem(key, make(*s));
}

// The name must be registered, since the lookup at the end is not checked; both callers depend on
// an earlier HasScene.
void SceneManager::BuildScene(const std::string& name) {
  // The old scene's objects are destroyed; their scheduled calls and routines end with them.
  active_->DestroyAll();
  active_.reset();
  // Destroying the old scene emptied the handles of its objects; delayed destroys of persistent
  // objects stay.
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const DelayedDestroy& d) { return !d.go; }),
                 delayed_.end());
  active_ = std::make_unique<Scene>(*this, name);
  for (const Factory& f : factories_)
    if (f.make) active_->SetSystem(f.key, f.make(*active_));
  // Opened after the systems are in place and closed on return, so Awake runs once the builder has
  // finished and can find those systems.
  Scene::BuildScope scope(*active_);
  builders_.find(name)->second(*active_);
}

void SceneManager::DontDestroyOnLoad(GameObject& go) {
  // The whole group is kept, whichever scene each of its objects belongs to (a group
  // may hang across the two: a kept object's child made by the level).
  Transform* root = go.transform().root();
  // The group is listed before anything moves. Parents come before children, so they also enter
  // the persistent scene's list in that order.
  std::vector<GameObject*> subtree;
  std::function<void(GameObject&)> collect = [&](GameObject& g) {
    subtree.push_back(&g);
    for (Transform* c : g.transform().children()) collect(c->gameObject());
  };
  collect(root->gameObject());
  for (GameObject* g : subtree)
    if (&g->scene() != persistent_.get()) persistent_->Adopt(g->scene().Release(*g));
}

GameObject* SceneManager::Find(std::string_view path) const {
  if (GameObject* g = active_->Find(path)) return g;
  return persistent_->Find(path);
}

GameObject* SceneManager::FindWithTag(std::string_view tag) const {
  if (GameObject* g = active_->FindWithTag(tag)) return g;
  return persistent_->FindWithTag(tag);
}

void SceneManager::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  active_->FindAllWithTag(tag, out);
  persistent_->FindAllWithTag(tag, out);
}

void SceneManager::Destroy(GameObject* go, float delay) {
  if (!go) return;
  if (delay > 0) {
    // The delay is counted in game ticks, so it stands still while the time scale is 0.
    delayed_.push_back({Handle<GameObject>(go), ctx_.time.gameTicks + Time::SecondsToTicks(delay)});
    return;
  }
  go->scene().MarkForDestroy(*go);
}

void SceneManager::Destroy(Component* c) {
  if (c) c->gameObject().scene().MarkForDestroy(*c);
}

void SceneManager::DestroyImmediate(GameObject* go) {
  // Skips the queue: the callbacks run and the object is freed before this returns.
  if (go) go->scene().DestroyObjectNow(*go);
}

// Moves due objects to their scene's destroy queue and shifts the remaining entries down in order.
// The scene is looked up now, since the object may have changed scenes while waiting.
void SceneManager::RunDelayedDestroys() {
  if (delayed_.empty()) return;
  std::size_t w = 0;
  for (std::size_t r = 0; r < delayed_.size(); ++r) {
    DelayedDestroy& d = delayed_[r];
    GameObject* go = d.go.get();
    if (!go) continue;
    if (d.due <= ctx_.time.gameTicks) {
      go->scene().MarkForDestroy(*go);
      continue;
    }
    delayed_[w++] = d;
  }
  delayed_.resize(w);
}

void SceneManager::Simulate(std::int64_t frameTicks, double realtime) {
  Time& t = ctx_.time;
  if (frameTicks < 0) frameTicks = 0;
  if (frameTicks > Time::kMaxFrameTicks) frameTicks = Time::kMaxFrameTicks;
  ++t.frameCount;
  t.unscaledTicks += frameTicks;
  t.unscaledDeltaTime = static_cast<float>(Time::TicksToSeconds(frameTicks));
  t.unscaledTime = Time::TicksToSeconds(t.unscaledTicks);
  t.realtimeSinceStartup = realtime;
  float scale = t.timeScale > 0 ? t.timeScale : 0;
  // Game time advances in whole ticks and the fraction is carried over. At scale 0.5, a frame of 3
  // ticks gives 1.5: 1 is added and 0.5 kept; the next gives 0.5 + 1.5 = 2. The 1e-9 lets a sum
  // just under a whole number, through rounding, count as that number.
  t.scaledRemainder += static_cast<double>(frameTicks) * scale;
  double whole = std::floor(t.scaledRemainder + 1e-9);
  t.scaledRemainder -= whole;
  std::int64_t add = static_cast<std::int64_t>(whole);
  t.gameTicks += add;
  const float frameDelta = static_cast<float>(Time::TicksToSeconds(add));

  // Physics steps as many as the game time needs.
  int steps = 0;
  // Steps run until less than one is left: a gap of 2.5 steps runs two and leaves half a step for
  // later frames. Inside the loop, time and deltaTime describe the step; afterwards they are set
  // back to the frame's values.
  while (t.physicsTicks + Time::kFixedStepTicks <= t.gameTicks) {
    ++steps;
    t.physicsTicks += Time::kFixedStepTicks;
    t.inFixedStep = true;
    t.deltaTime = t.fixedDeltaTime;
    t.time = Time::TicksToSeconds(t.physicsTicks);
    // Repeated in each step, so that what one step creates can start before the next FixedUpdate.
    persistent_->RunStarts();
    active_->RunStarts();
    persistent_->RunFixedUpdate();
    active_->RunFixedUpdate();
    persistent_->StepSystems(t.fixedDeltaTime);
    active_->StepSystems(t.fixedDeltaTime);
    t.inFixedStep = false;
  }
  t.deltaTime = frameDelta;
  t.time = Time::TicksToSeconds(t.gameTicks);

  persistent_->RunStarts();
  active_->RunStarts();
  // The scene is looked up again for every system: a system may load a scene at once,
  // or add a system.
  for (int k = 0; k < 2; ++k)
    for (std::size_t i = 0; i < (k == 0 ? persistent_ : active_)->systemCount(); ++i)
      if (SceneSystem* sys = (k == 0 ? persistent_ : active_)->systemAt(i)) sys->BeforeUpdate();
  persistent_->RunUpdate();
  active_->RunUpdate();
  // Scheduled calls, routines and tweens come between Update and LateUpdate, so LateUpdate sees
  // what they changed.
  scheduler_.Run(t.gameTicks);
  routines_.Run();
  tweens_.Run(add);
  persistent_->RunLateUpdate();
  active_->RunLateUpdate();
  // Runs ahead of the flushes, so an object that falls due this frame is also destroyed this
  // frame.
  RunDelayedDestroys();
  persistent_->FlushDestroys();
  active_->FlushDestroys();
  motion_.EndFrame(steps);
}

void SceneManager::SwitchIfPending() {
  if (pending_.empty()) return;
  std::string name;
  // Emptied before building, so a LoadScene made during the build is kept for the next switch.
  name.swap(pending_);
  BuildScene(name);
}

void SceneManager::SendApplicationPause(bool paused) {
  persistent_->SendApplicationPause(paused);
  active_->SendApplicationPause(paused);
}

}  // namespace engine
