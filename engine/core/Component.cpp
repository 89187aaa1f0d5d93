#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!awoken_ || destroyed_ || !owner_->activeInHierarchy()) return;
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

void Component::Invoke(std::string_view method, float delay) {
  auto& t = time();
  scenes().scheduler().Add(*this, method, t.gameTicks + Time::SecondsToTicks(delay), 0);
}

void Component::InvokeRepeating(std::string_view method, float first, float every) {
  auto& t = time();
  std::int64_t interval = Time::SecondsToTicks(every);
  if (interval < 1) interval = 1;
  scenes().scheduler().Add(*this, method, t.gameTicks + Time::SecondsToTicks(first), interval);
}

void Component::CancelInvoke(std::string_view method) { scenes().scheduler().Cancel(*this, method); }
void Component::CancelInvoke() { scenes().scheduler().CancelAll(*this); }
bool Component::IsInvoking(std::string_view method) const { return scenes().scheduler().IsPending(*this, method); }
bool Component::IsInvoking() const { return scenes().scheduler().IsPending(*this); }

RoutineId Component::StartRoutine(Routine routine) {
  if (destroyed_ || !owner_->activeInHierarchy()) return 0;  // like a routine on an inactive object: never runs
  return scenes().routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { scenes().routines().Stop(id); }
void Component::StopAllRoutines() { scenes().routines().StopAll(*this); }

bool Component::CallMethod(std::string_view name, ArgList args) {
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

}  // namespace engine
