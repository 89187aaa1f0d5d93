#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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

/// The repeated hooks a component type overrides: the scene calls each frame hook, and
/// the physics world each contact hook, only on the components whose type overrides it.
enum HookBit : std::uint8_t {
  kFixedUpdateHook = 1,
  kUpdateHook = 2,
  kLateUpdateHook = 4,
  kTriggerEnterHook = 8,
  kTriggerStayHook = 16,
  kTriggerExitHook = 32,
  kCollisionEnterHook = 64,
  kAllHooks = 127,
};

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
  // Game code names the member (`Invoke(&PlayerController::WalkAnimation, 0.1f)`), so a
  // misspelling does not compile; the string forms are for names that come from data.
  // A name or member this component never registered is reported once, here, and
  // nothing is scheduled.
  template <class T, class R>
  void Invoke(R (T::*fn)(), float delay) {
    if (const std::string* name = Resolve(fn, "Invoke")) ScheduleCall(*name, delay, 0, false);
  }
  template <class T, class R>
  void InvokeRepeating(R (T::*fn)(), float first, float every) {
    if (const std::string* name = Resolve(fn, "InvokeRepeating")) ScheduleCall(*name, first, every, true);
  }
  template <class T, class R, class... P>
  void CancelInvoke(R (T::*fn)(P...)) {
    if (const std::string* name = Resolve(fn, "CancelInvoke")) CancelInvoke(*name);
  }
  template <class T, class R, class... P>
  bool IsInvoking(R (T::*fn)(P...)) const {
    const std::string* name = Resolve(fn, "IsInvoking");
    return name && IsInvoking(*name);
  }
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
  /// The name `fn` is registered under in this component's method table; null (reported
  /// once, naming `what` asked) when it was never registered.
  template <class T, class R, class... P>
  const std::string* Resolve(R (T::*fn)(P...), const char* what) const {
    static_assert(std::is_base_of_v<Component, T>, "a call by member names a member of a component");
    return NameOf(MethodKey::Of(fn), what);
  }

  std::weak_ptr<void> AliveToken() const { return alive_; }
  std::uint64_t creationOrder() const { return order_; }
  /// The HookBits its type overrides.
  std::uint8_t overriddenHooks() const { return hooks_; }

 protected:
  /// Registers `fn` to be called by name. The name is the contract.
  template <class T, class R, class... P>
  void Method(std::string name, R (T::*fn)(P...)) {
    methods_.push_back({std::move(name), MethodKey::Of(fn), [this, fn](ArgList args) {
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
    MethodKey key;
    std::function<void(ArgList)> call;
  };
  const std::string* NameOf(const MethodKey& key, const char* what) const;
  /// False, reported once per name, when no method is registered under `name`.
  bool Known(std::string_view name, const char* what) const;
  std::string TypeName() const;
  void ScheduleCall(std::string_view method, float first, float every, bool repeating);

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;  // OnDestroy has run
  bool enabledNotified_ = false;  // OnEnable delivered and not yet matched by OnDisable
  std::uint8_t hooks_ = kAllHooks;  // HookBits of the component's type
  std::uint64_t order_ = 0;
  std::size_t sceneIndex_ = 0;
  std::uint32_t hookIndex_[3] = {0, 0, 0};  // places in the scene's FixedUpdate, Update, LateUpdate lists
  std::vector<MethodEntry> methods_;
  // Unknown names and members already reported, so each is reported once.
  mutable std::vector<std::string> reportedNames_;
  mutable std::vector<MethodKey> reportedMembers_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

namespace detail {
// A type keeps the base hook when naming it finds Component's own; a hook it cannot name
// (declared private) counts as overridden.
template <class T>
concept KeepsFixedUpdate = std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
template <class T>
concept KeepsUpdate = std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
concept KeepsLateUpdate = std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
template <class T>
concept KeepsTriggerEnter = std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(Collider2D&)>;
template <class T>
concept KeepsTriggerStay = std::is_same_v<decltype(&T::OnTriggerStay2D), void (Component::*)(Collider2D&)>;
template <class T>
concept KeepsTriggerExit = std::is_same_v<decltype(&T::OnTriggerExit2D), void (Component::*)(Collider2D&)>;
template <class T>
concept KeepsCollisionEnter = std::is_same_v<decltype(&T::OnCollisionEnter2D), void (Component::*)(Collision2D&)>;
}  // namespace detail

/// The HookBits that `T` overrides.
template <class T>
constexpr std::uint8_t HooksOf() {
  return static_cast<std::uint8_t>(
      (detail::KeepsFixedUpdate<T> ? 0 : kFixedUpdateHook) | (detail::KeepsUpdate<T> ? 0 : kUpdateHook) |
      (detail::KeepsLateUpdate<T> ? 0 : kLateUpdateHook) | (detail::KeepsTriggerEnter<T> ? 0 : kTriggerEnterHook) |
      (detail::KeepsTriggerStay<T> ? 0 : kTriggerStayHook) | (detail::KeepsTriggerExit<T> ? 0 : kTriggerExitHook) |
      (detail::KeepsCollisionEnter<T> ? 0 : kCollisionEnterHook));
}

}  // namespace engine
