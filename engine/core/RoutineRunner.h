#pragma once
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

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
    Routine::Handle top;
    std::unique_ptr<RoutineWait> wait;
    bool dead = false;
  };
  bool Ready(const RoutineWait& w) const;
  void Resume(Entry& e);
  void Compact();
  const Time& time_;
  std::deque<Entry> entries_;
  RoutineId nextId_ = 1;
  int running_ = 0;
  bool hasDead_ = false;
};

}  // namespace engine
