#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/MethodArgs.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class SceneManager;
struct Context;
struct Time;
class Random;
class Collider2D;
struct Collision2D;
class Routine;

using RoutineId = std::uint64_t;

/// A behaviour attached to a GameObject. The object owns it; the hooks are called by
/// the scene's frame loop. Methods that the game calls by name (scheduled calls, tween
/// callbacks, SendMessage) are registered once, in the constructor, with Method().
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  SceneManager& scenes() const;
  Context& context() const;
  Time& time() const;
  Random& random() const;

  // Calls by method name on game time; owned by this component and gone with it.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float first, float every);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;

  // Timed routines; ended with the owner object, or when it is deactivated.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  /// Calls the method registered under `name`; false when there is none.
  bool CallMethod(std::string_view name, ArgList args = {});
  bool HasMethod(std::string_view name) const;

  std::weak_ptr<void> AliveToken() const { return alive_; }
  std::uint64_t creationOrder() const { return order_; }

 protected:
  /// Registers `fn` to be called by name. The name is the contract.
  template <class T, class R, class... P>
  void Method(std::string name, R (T::*fn)(P...)) {
    methods_.push_back({std::move(name), [this, fn](ArgList args) {
                          CallWith(static_cast<T*>(this), fn, args, std::index_sequence_for<P...>{});
                        }});
  }

 private:
  friend class GameObject;
  friend class Scene;
  template <class T, class R, class... P, std::size_t... I>
  static void CallWith(T* self, R (T::*fn)(P...), [[maybe_unused]] ArgList args, std::index_sequence<I...>) {
    (self->*fn)(ArgAs<P>(args, I)...);
  }

  struct MethodEntry {
    std::string name;
    std::function<void(ArgList)> call;
  };

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;  // OnDestroy has run
  bool enabledNotified_ = false;  // OnEnable delivered and not yet matched by OnDisable
  std::uint64_t order_ = 0;
  std::size_t sceneIndex_ = 0;
  std::vector<MethodEntry> methods_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace engine
