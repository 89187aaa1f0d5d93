#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/MotionSmoothing.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Tween.h"

namespace engine {

/// Owns the loaded scene, the objects kept across loads, and the mechanisms every
/// object shares (scheduled calls, routines, tweens, templates); runs the frame.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  using SystemFactory = std::function<std::unique_ptr<SceneSystem>(Scene&)>;

  explicit SceneManager(Context& ctx);
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  ~SceneManager();

  Context& context() const { return ctx_; }

  void Register(std::string name, Builder builder);
  bool HasScene(std::string_view name) const;
  /// Loads `name` at the end of this frame (after drawing). Unknown names are logged.
  void LoadScene(std::string_view name);
  /// Loads at once (start-up and tests).
  void LoadSceneNow(std::string_view name);
  bool loadPending() const { return !pending_.empty(); }

  Scene& active() { return *active_; }
  Scene& persistent() { return *persistent_; }
  /// Keeps the object's whole group (its top and everything under it) alive across scene
  /// loads, whichever scene each part was made in.
  void DontDestroyOnLoad(GameObject& go);
  /// Makes the system of type T for every scene, the kept-objects scene and the loaded
  /// one included (those that have none yet get one now). Systems step in the order
  /// their factories were set.
  template <class T>
  void SetSystemFactory(SystemFactory f) {
    SetSystemFactory(SystemKeyOf<T>(), std::move(f));
  }
  void SetSystemFactory(SystemKey key, SystemFactory f);

  // Lookups over the loaded scene and the kept objects.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  template <class T>
  T* FindObjectOfType() const {
    if (T* t = active_->FindObjectOfType<T>()) return t;
    return persistent_->FindObjectOfType<T>();
  }
  /// Changes whenever an object may have appeared to the lookups (made, activated,
  /// renamed, retagged, moved between scenes): a lookup that found nothing need not run
  /// again until it changes.
  std::uint64_t lookupVersion() const { return lookupVersion_; }
  void NoteLookupChange() { ++lookupVersion_; }

  /// At the end of the frame, or after `delay` game seconds. An object goes with its
  /// children, each leaving the scene it belongs to (a group may hang across the two).
  void Destroy(GameObject* go, float delay = 0);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* go);

  Scheduler& scheduler() { return scheduler_; }
  RoutineRunner& routines() { return routines_; }
  TweenRunner& tweens() { return tweens_; }
  TemplateRegistry& templates() { return templates_; }
  /// What drawing places between physics steps (see MotionSmoothing).
  MotionSmoothing& motion() { return motion_; }

  /// One frame of `frameTicks` unscaled ticks: physics steps, Update, scheduled calls,
  /// routines, tweens, LateUpdate, pending destroys, then the states of the drawn
  /// motion are taken. `realtime`: real seconds since start.
  void Simulate(std::int64_t frameTicks, double realtime);
  /// The scene switch at the very end of a frame.
  void SwitchIfPending();
  void SendApplicationPause(bool paused);

 private:
  void BuildScene(const std::string& name);
  void RunDelayedDestroys();
  Context& ctx_;
  std::map<std::string, Builder, std::less<>> builders_;
  struct Factory {
    SystemKey key;
    SystemFactory make;
  };
  std::vector<Factory> factories_;
  Scheduler scheduler_;
  RoutineRunner routines_;
  TweenRunner tweens_;
  TemplateRegistry templates_;
  MotionSmoothing motion_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::string pending_;
  std::uint64_t lookupVersion_ = 0;
  struct DelayedDestroy {
    Handle<GameObject> go;
    std::int64_t due;
  };
  std::vector<DelayedDestroy> delayed_;
};

}  // namespace engine
