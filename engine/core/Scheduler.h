#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SafeList.h"

namespace engine {

class Component;

/// Calls by method name on game time (Invoke, InvokeRepeating). A call due at tick d
/// runs in the scheduled-call phase of the first frame whose game time reaches d.
/// Several pending calls may share a name; cancelling by name removes them all. Safe
/// to schedule and cancel from inside a scheduled call.
class Scheduler {
 public:
  void Add(Component& owner, std::string_view method, std::int64_t dueTick, std::int64_t intervalTicks);
  void Cancel(const Component& owner, std::string_view method);
  void CancelAll(const Component& owner);
  bool IsPending(const Component& owner, std::string_view method) const;
  bool IsPending(const Component& owner) const;
  /// Runs every call due at `nowTicks`, each at most once, in order of due time.
  void Run(std::int64_t nowTicks);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Component* owner;
    std::string method;
    std::int64_t due;
    std::int64_t interval;  // 0: once
    std::uint64_t seq;
  };
  SafeList<Entry> entries_;
  std::vector<std::size_t> dueNow_;
  std::uint64_t nextSeq_ = 0;
};

}  // namespace engine
