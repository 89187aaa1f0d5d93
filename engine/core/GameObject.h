#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

/// An object of a scene: name, tag, layer, active flag, transform, components.
/// Made by Scene::CreateObject or from a template; destroyed with Destroy (at the end
/// of the frame) or DestroyImmediate.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string n);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t);
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) {
    if (l == layer_) return;
    layer_ = l;
    transform_.TellWatcher();
  }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  /// Adds a component. Its Awake runs at once (or, while a scene or template is being
  /// built, when the build ends; for an inactive object, when it is first activated).
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    Attach(std::move(c), HooksOf<T>());
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  /// Searches this object and its descendants, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_.children())
      if (auto* t = ch->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (Transform* ch : transform_.children())
      ch->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// The HookBits that any of its components overrides.
  std::uint8_t componentHooks() const { return componentHooks_; }

  /// A direct child by name, or by a path such as "Canvas_3/ShowAlert".
  GameObject* FindChild(std::string_view path) const;

  /// Calls the method registered under `method` on every component of this object
  /// that has one. Returns how many were called.
  int SendMessage(std::string_view method, ArgList args = {});

  /// Marked for destruction at the end of this frame.
  bool isDestroyPending() const { return destroyPending_; }

  std::weak_ptr<void> AliveToken() const { return alive_; }
  std::uint64_t creationOrder() const { return order_; }
  /// Orders it in its scene's list (Scene::objects): creation order, adopted objects last.
  std::size_t sceneOrder() const { return sceneIndex_; }

 private:
  friend class Scene;
  friend class SceneManager;
  friend class Component;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c, std::uint8_t hooks);
  void UpdateActiveInHierarchy(bool parentActive);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  std::uint8_t componentHooks_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool destroying_ = false;
  std::uint64_t order_ = 0;
  std::size_t sceneIndex_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace engine
