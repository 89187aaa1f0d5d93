/*
 * Ties a component to its owner's scene: enabling, calls scheduled by method name, routines and
 * the lookup in the method table. Names are checked against methods_ before they reach the
 * scheduler, so an unregistered one ends in a log line instead of a pending call. The services are
 * reached through owner_, so they need a component that is already attached.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

// Before Awake only the flag is stored and, with an owner, the scene is told that something may
// need starting. The awoken_ test also comes before the owner is dereferenced, which lets a
// component without one be switched.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled && owner_) owner_->scene().NoteStartable();
  if (!awoken_ || destroyed_ || !owner_->activeInHierarchy()) return;
  // enabledNotified_ keeps the two hooks in pairs. It changes before the hook runs, so an OnEnable
  // that calls SetEnabled(false) finds it true and gets its OnDisable at once.
  if (enabled && !enabledNotified_) {
    enabledNotified_ = true;
    OnEnable();
  } else if (!enabled && enabledNotified_) {
    enabledNotified_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && !destroyed_; }

SceneManager& Component::scenes() const { return owner_->scene().manager(); }
Context& Component::context() const { return scenes().context(); }
Time& Component::time() const { return context().time; }
Random& Component::random() const { return context().random; }

void Component::ScheduleCall(std::string_view method, float first, float every, bool repeating) {
  std::int64_t interval = 0;
  if (repeating) {
    interval = Time::SecondsToTicks(every);
    // A one-time call passes interval 0, so a repeating one is raised to at least 1 tick: `every`
    // = 0 gives 1.
    if (interval < 1) interval = 1;
  }
  // The due time is absolute: at gameTicks 100, a delay worth 50 ticks falls due at 150.
  scenes().scheduler().Add(*this, method, time().gameTicks + Time::SecondsToTicks(first), interval);
}

void Component::Invoke(std::string_view method, float delay) {
  if (Known(method, "Invoke")) ScheduleCall(method, delay, 0, false);
}

void Component::InvokeRepeating(std::string_view method, float first, float every) {
  if (Known(method, "InvokeRepeating")) ScheduleCall(method, first, every, true);
}

void Component::CancelInvoke(std::string_view method) {
  if (Known(method, "CancelInvoke")) scenes().scheduler().Cancel(*this, method);
}
// Needs no name check, since it drops whatever this component has pending.
void Component::CancelInvoke() { scenes().scheduler().CancelAll(*this); }
bool Component::IsInvoking(std::string_view method) const {
  return Known(method, "IsInvoking") && scenes().scheduler().IsPending(*this, method);
}
bool Component::IsInvoking() const { return scenes().scheduler().IsPending(*this); }

// Only the owner's activity counts here: a disabled component on an active object can still start
// a routine. An id of 0 means none was started.
RoutineId Component::StartRoutine(Routine routine) {
  if (destroyed_ || !owner_->activeInHierarchy()) return 0;  // like a routine on an inactive object: never runs
  return scenes().routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { scenes().routines().Stop(id); }
void Component::StopAllRoutines() { scenes().routines().StopAll(*this); }

bool Component::CallMethod(std::string_view name, ArgList args) {
  // The first entry with the name wins if it was registered twice. True says that a method was
  // found and called; its own result is not passed on.
  for (auto& m : methods_)
    if (m.name == name) {
      m.call(args);
      return true;
    }
  return false;
}

bool Component::HasMethod(std::string_view name) const {
  for (auto& m : methods_)
    if (m.name == name) return true;
  return false;
}

std::string Component::TypeName() const {
  int status = 0;
  const char* raw = typeid(*this).name();
  // __cxa_demangle allocates with malloc, hence std::free as the deleter. The returned string
  // copies the text before the buffer is released; if demangling fails, the raw name is used.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? readable.get() : raw;
}


bool Component::Known(std::string_view name, const char* what) const {
  if (HasMethod(name)) return true;
  std::string n(name);
  // The list is shared by all callers whatever `what` says: after a failed Invoke("Foo"),
  // CancelInvoke("Foo") returns false without a second log line.
  if (std::find(reportedNames_.begin(), reportedNames_.end(), n) != reportedNames_.end()) return false;
  reportedNames_.push_back(n);
  Log::Error(std::string(what) + " on \"" + owner_->name() + "\" (" + TypeName() + "): no method \"" + n +
                    "\" is registered; nothing is called");
  return false;
}

// Looks up by member key instead of by name. The result points into methods_, so a later Method()
// call may invalidate it.
const std::string* Component::NameOf(const MethodKey& key, const char* what) const {
  for (auto& m : methods_)
    if (m.key == key) return &m.name;
  if (std::find(reportedMembers_.begin(), reportedMembers_.end(), key) != reportedMembers_.end()) return nullptr;
  reportedMembers_.push_back(key);
  Log::Error(std::string(what) + " on \"" + owner_->name() + "\" (" + TypeName() +
             "): the member was never registered with Method(); nothing is called");
  return nullptr;
}

}  // namespace engine
