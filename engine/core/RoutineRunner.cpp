#include "engine/core/RoutineRunner.h"

#include <algorithm>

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

RoutineRunner::~RoutineRunner() {
  for (auto& e : entries_)
    if (e.top) e.top.destroy();
}

RoutineId RoutineRunner::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return 0;
  auto wait = std::make_unique<RoutineWait>();
  wait->clock = &time_;
  wait->resume = h;
  h.promise().wait = wait.get();
  entries_.push_back({nextId_++, &owner, h, std::move(wait)});
  RoutineId id = entries_.back().id;
  // Runs at once up to its first wait.
  Resume(entries_.back());
  if (!running_) Compact();
  return id;
}

void RoutineRunner::Resume(Entry& e) {
  ++running_;
  RoutineWait& w = *e.wait;
  w.kind = RoutineWait::Kind::None;
  w.until = nullptr;
  std::coroutine_handle<> h = w.resume;
  h.resume();
  --running_;
  if (e.top.done() || e.dead) {
    e.top.destroy();
    e.top = {};
    e.dead = hasDead_ = true;
  }
}

void RoutineRunner::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id && !e.dead) {
      e.dead = hasDead_ = true;
      // A routine stopping itself is destroyed when it next suspends.
      if (!running_ && e.top) {
        e.top.destroy();
        e.top = {};
      }
    }
  if (!running_) Compact();
}

void RoutineRunner::StopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner == &owner && !e.dead) {
      e.dead = hasDead_ = true;
      if (!running_ && e.top) {
        e.top.destroy();
        e.top = {};
      }
    }
  if (!running_) Compact();
}

bool RoutineRunner::Ready(const RoutineWait& w) const {
  switch (w.kind) {
    case RoutineWait::Kind::GameTicks: return time_.gameTicks >= w.dueTick;
    case RoutineWait::Kind::RealSeconds: return time_.realtimeSinceStartup >= w.dueReal - 1e-9;
    case RoutineWait::Kind::Frame: return time_.frameCount > w.frame;
    case RoutineWait::Kind::Until: return !w.until || w.until();
    case RoutineWait::Kind::None: return true;
  }
  return true;
}

void RoutineRunner::Run() {
  std::size_t n = entries_.size();  // routines started now wait for the next frame
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.dead) continue;
    if (!e.owner->gameObject().activeInHierarchy()) continue;
    if (Ready(*e.wait)) Resume(e);
  }
  Compact();
}

void RoutineRunner::Compact() {
  if (!hasDead_) return;
  for (auto& e : entries_)
    if (e.dead && e.top) {
      e.top.destroy();
      e.top = {};
    }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                 entries_.end());
  hasDead_ = false;
}

}  // namespace engine
