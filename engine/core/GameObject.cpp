/*
 * Keeps an object's components and its effective active state in step with the scene. Attach sets
 * a component's owner and hooks before the scene sees it. SetActive changes the object's own flag,
 * and UpdateActiveInHierarchy carries the effect down the tree: the scene is notified of an
 * activation, while a deactivation stops routines and delivers OnDisable right here.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c, std::uint8_t hooks) {
  Component& ref = *c;
  ref.owner_ = this;
  ref.hooks_ = hooks;
  componentHooks_ |= hooks;
  components_.push_back(std::move(c));
  scene_->Register(ref);
  if (activeInHierarchy_ && !destroying_) scene_->Awaken(ref);
}

void GameObject::SetName(std::string n) {
  name_ = std::move(n);
  scene_->manager().NoteLookupChange();
}

void GameObject::SetTag(std::string t) {
  tag_ = std::move(t);
  scene_->manager().NoteLookupChange();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root has no parent to hold it back, so it counts as having an active one.
  Transform* p = transform_.parent();
  UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = activeSelf_ && parentActive;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    if (now) {
      scene_->NotifyActivated(*this);
    } else {
      auto& routines = scene_->manager().routines();
      for (auto& c : components_) {
        if (c->destroyed_) continue;
        routines.StopAll(*c);
        // Only an OnEnable still unmatched is answered, so a component disabled earlier is not
        // told twice.
        if (c->enabledNotified_) {
          c->enabledNotified_ = false;
          c->OnDisable();
        }
      }
    }
  }
  // A child whose own flag is off stays inactive when its parent is activated, since both must be
  // true.
  for (Transform* ch : transform_.children()) ch->gameObject().UpdateActiveInHierarchy(activeInHierarchy_);
}

GameObject* GameObject::FindChild(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->gameObject() : nullptr;
}

int GameObject::SendMessage(std::string_view method, ArgList args) {
  if (!activeInHierarchy_) return 0;
  int n = 0;
  // By index: a called method may add components.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->destroyed_ && c->CallMethod(method, args)) ++n;
  }
  return n;
}

}  // namespace engine
