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

/// A per-scene service such as the physics world or the draw lists.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  /// One physics step of `dt` seconds, after every FixedUpdate.
  virtual void FixedStep(float /*dt*/) {}
  /// Once a frame, after the physics steps and the pending Starts, before any Update
  /// (the interface delivers this frame's pointer events here).
  virtual void BeforeUpdate() {}
};

enum class SystemSlot { Physics, Render, Interface, Count };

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

  SceneSystem* system(SystemSlot slot) const { return systems_[static_cast<int>(slot)].get(); }
  void SetSystem(SystemSlot slot, std::unique_ptr<SceneSystem> s) { systems_[static_cast<int>(slot)] = std::move(s); }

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
  /// Moves a root object (and its children) into this scene.
  void Adopt(std::unique_ptr<GameObject> go);
  std::unique_ptr<GameObject> Release(GameObject& go);
  void DestroyAll();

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
  std::vector<Component*> awakeQueue_;
  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<GameObject>> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  std::unique_ptr<SceneSystem> systems_[static_cast<int>(SystemSlot::Count)];
  int buildDepth_ = 0;
  bool needsCompact_ = false;
};

}  // namespace engine
