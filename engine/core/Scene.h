#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

class SceneManager;

/// A per-scene service such as the physics world or the draw lists. A scene holds at
/// most one system of each type, found by its type (Scene::system<PhysicsWorld>()).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  /// One physics step of `dt` seconds, after every FixedUpdate.
  virtual void FixedStep(float /*dt*/) {}
  /// Once a frame, after the physics steps and the pending Starts, before any Update
  /// (the interface delivers this frame's pointer events here).
  virtual void BeforeUpdate() {}
};

/// Names a system type: the address of a variable made once for each type.
using SystemKey = const void*;
template <class T>
inline constexpr char kSystemKeyOf = 0;
template <class T>
constexpr SystemKey SystemKeyOf() {
  return &kSystemKeyOf<T>;
}

/// The objects of one loaded scene, in creation order, and the per-scene systems.
class Scene {
 public:
  Scene(SceneManager& manager, std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  SceneManager& manager() const { return *manager_; }

  /// A new, empty, active object (a child of `parent` when given).
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);

  /// An active object by name, or by a path of names from a root ("Canvas/Panel").
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  template <class T>
  T* FindObjectOfType() const {
    for (auto& o : objects_)
      if (o && o->activeInHierarchy())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  /// Every live object, in creation order (entries may be null while a frame runs).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::size_t objectCount() const;

  /// The scene's system of type T, or null.
  template <class T>
  T* system() const {
    return static_cast<T*>(system(SystemKeyOf<T>()));
  }
  /// Gives the scene its system of type T, in place of any it had.
  template <class T>
  T& SetSystem(std::unique_ptr<T> s) {
    T& ref = *s;
    SetSystem(SystemKeyOf<T>(), std::move(s));
    return ref;
  }
  SceneSystem* system(SystemKey key) const;
  /// A new type keeps the order systems were added in (they step in that order).
  void SetSystem(SystemKey key, std::unique_ptr<SceneSystem> s);
  /// The systems in the order they were added (an index stays valid while one is added).
  std::size_t systemCount() const { return systems_.size(); }
  SceneSystem* systemAt(std::size_t i) const { return systems_[i].system.get(); }

  /// While a build scope is open, Awake is held back and delivered, in creation
  /// order, when the outermost scope closes (templates and scene builders use it so
  /// that fields are set before Awake).
  class BuildScope {
   public:
    explicit BuildScope(Scene& s) : s_(s) { ++s_.buildDepth_; }
    ~BuildScope() { s_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
   private:
    Scene& s_;
  };

  /// A component of the scene may have become ready to start (made, enabled, or its
  /// object activated): the next pass over the waiting Starts looks at them again.
  void NoteStartable() { startPending_ = true; }

  // Frame phases, called by SceneManager.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void SendApplicationPause(bool paused);
  void StepSystems(float dt);
  /// Destroys every object marked for destruction this frame.
  void FlushDestroys();
  void MarkForDestroy(GameObject& go);
  void MarkForDestroy(Component& c);
  void DestroyObjectNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  /// Moves one object, released from its scene, into this one (DontDestroyOnLoad moves a
  /// whole group object by object).
  void Adopt(std::unique_ptr<GameObject> go);
  std::unique_ptr<GameObject> Release(GameObject& go);
  void DestroyAll();
  /// True while DestroyAll takes the whole scene down (an unload): an OnDestroy can tell
  /// that from the removal of its own object.
  bool unloading() const { return unloading_; }

 private:
  friend class GameObject;
  void Register(Component& c);
  void Awaken(Component& c);
  void EndBuild();
  void NotifyActivated(GameObject& go);
  void Compact();
  void ListHooks(Component& c);
  void UnlistHooks(Component& c);
  template <class Call>
  void RunHook(int list, Call call);

  SceneManager* manager_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  // The components whose type overrides FixedUpdate, Update, LateUpdate (null: removed).
  std::vector<Component*> hookLists_[3];
  std::vector<Handle<Component>> awakeQueue_;  // handles: an Awake may destroy what waits here
  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  struct SystemEntry {
    SystemKey key;
    std::unique_ptr<SceneSystem> system;
  };
  std::vector<SystemEntry> systems_;
  int buildDepth_ = 0;
  bool startPending_ = false;  // something may start: RunStarts looks at its queue
  bool needsCompact_ = false;
  bool unloading_ = false;
};

}  // namespace engine
