#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SafeList.h"

namespace engine {

class Component;
struct Time;

/// Runs the timed routines of every component. A routine ends with its owner (or when
/// the owner's object is deactivated) and is never resumed after that.
class RoutineRunner {
 public:
  explicit RoutineRunner(const Time& time) : time_(time) {}
  ~RoutineRunner();
  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  /// Resumes every routine whose wait is over.
  void Run();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    RoutineId id;
    Component* owner;
    Routine top;  // owns the coroutine: dropping the entry frees it
    std::unique_ptr<RoutineWait> wait;
  };
  bool Ready(const RoutineWait& w) const;
  void Resume(std::size_t i);
  const Time& time_;
  SafeList<Entry> entries_;
  RoutineId nextId_ = 1;
};

}  // namespace engine
