/*
 * Keeps suspended coroutines and resumes each one when its wait is over. The setters fill in a
 * RoutineWait from the clock it points at; Run asks Ready about the live entries and passes the
 * due ones to Resume. A Walk is held meanwhile, so a routine may start or stop others while the
 * entry in use stays at its address.
 */
#include "engine/core/RoutineRunner.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
void GameSecondsSetter::operator()(RoutineWait& w) const {
  w.kind = RoutineWait::Kind::GameTicks;
  w.dueTick = w.clock->gameTicks + Time::SecondsToTicks(seconds);
}
void RealSecondsSetter::operator()(RoutineWait& w) const {
  w.kind = RoutineWait::Kind::RealSeconds;
  w.dueReal = w.clock->realtimeSinceStartup + seconds;
}
void FrameSetter::operator()(RoutineWait& w) const {
  w.kind = RoutineWait::Kind::Frame;
  w.frame = w.clock->frameCount;
}
void UntilSetter::operator()(RoutineWait& w) const {
  w.kind = RoutineWait::Kind::Until;
  w.until = pred;
}
}  // namespace detail

RoutineRunner::~RoutineRunner() = default;  // each entry's routine frees its coroutine

// An empty routine yields 0; ids are handed out from 1. The promise keeps a raw pointer to the
// wait, which is on the heap so that moving the entry into the list leaves it in place.
RoutineId RoutineRunner::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.handle();
  if (!h) return 0;
  auto wait = std::make_unique<RoutineWait>();
  wait->clock = &time_;
  wait->resume = h;
  h.promise().wait = wait.get();
  RoutineId id = nextId_++;
  entries_.Add({id, &owner, std::move(routine), std::move(wait)});
  // Runs at once up to its first wait.
  Resume(entries_.size() - 1);
  return id;
}

void RoutineRunner::Resume(std::size_t i) {
  // Held while it runs: a routine may start and stop routines, itself included.
  SafeList<Entry>::Walk walk(entries_);
  Entry& e = entries_[i];
  RoutineWait& w = *e.wait;
  // Cleared first, so a coroutine that suspends without setting a new wait counts as ready at the
  // next Run.
  w.kind = RoutineWait::Kind::None;
  w.until = nullptr;
  std::coroutine_handle<> h = w.resume;
  h.resume();
  if (e.top.handle().done() || entries_.dead(i)) {
    e.top = Routine();  // a routine that stopped itself is freed once it has suspended
    entries_.Kill(i);
  }
}

void RoutineRunner::Stop(RoutineId id) {
  entries_.KillIf([id](const Entry& e) { return e.id == id; });
}

void RoutineRunner::StopAll(const Component& owner) {
  entries_.KillIf([&owner](const Entry& e) { return e.owner == &owner; });
}

bool RoutineRunner::Ready(const RoutineWait& w) const {
  switch (w.kind) {
    case RoutineWait::Kind::GameTicks: return time_.gameTicks >= w.dueTick;
    // A 2.5 second wait begun at 10.0 is due at 12.5; the tolerance accepts a clock that rounding
    // left just below that.
    case RoutineWait::Kind::RealSeconds: return time_.realtimeSinceStartup >= w.dueReal - 1e-9;
    // Strictly later: a wait set in frame 10 ends in frame 11 at the earliest.
    case RoutineWait::Kind::Frame: return time_.frameCount > w.frame;
    case RoutineWait::Kind::Until: return !w.until || w.until();
    case RoutineWait::Kind::None: return true;
  }
  return true;
}

void RoutineRunner::Run() {
  SafeList<Entry>::Walk walk(entries_);
  const std::size_t n = entries_.size();  // routines started now wait for the next frame
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_.dead(i)) continue;
    const Entry& e = entries_[i];
    if (!e.owner->gameObject().activeInHierarchy()) continue;
    if (Ready(*e.wait)) Resume(i);
  }
}

}  // namespace engine
