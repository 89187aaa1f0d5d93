/*
 * Keeps method calls by name with a due tick each, and runs the due ones in order. Run first
 * collects the indices of due entries, then sorts and calls them, so entries added by a called
 * method are left for a later Run.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

void Scheduler::Add(Component& owner, std::string_view method, std::int64_t dueTick, std::int64_t intervalTicks) {
  entries_.Add({&owner, std::string(method), dueTick, intervalTicks, nextSeq_++});
}

void Scheduler::Cancel(const Component& owner, std::string_view method) {
  entries_.KillIf([&](const Entry& e) { return e.owner == &owner && e.method == method; });
}

void Scheduler::CancelAll(const Component& owner) {
  entries_.KillIf([&](const Entry& e) { return e.owner == &owner; });
}

bool Scheduler::IsPending(const Component& owner, std::string_view method) const {
  return entries_.AnyLive([&](const Entry& e) { return e.owner == &owner && e.method == method; });
}

bool Scheduler::IsPending(const Component& owner) const {
  return entries_.AnyLive([&](const Entry& e) { return e.owner == &owner; });
}

void Scheduler::Run(std::int64_t nowTicks) {
  dueNow_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_.dead(i) && entries_[i].due <= nowTicks) dueNow_.push_back(i);
  if (dueNow_.empty()) return;
  // Equal due ticks fall back to the order of adding: due 8 runs first, then due 10 with seq 4,
  // then due 10 with seq 7.
  std::sort(dueNow_.begin(), dueNow_.end(), [this](std::size_t a, std::size_t b) {
    const Entry& x = entries_[a];
    const Entry& y = entries_[b];
    return x.due != y.due ? x.due < y.due : x.seq < y.seq;
  });
  // Calls may schedule (appended, run from the next frame) and cancel (marked) while this walk runs.
  SafeList<Entry>::Walk walk(entries_);
  for (std::size_t i : dueNow_) {
    // A call made earlier in this loop may have cancelled this one.
    if (entries_.dead(i)) continue;
    Entry& e = entries_[i];
    // The entry is settled before its method is called, so the method can cancel its own
    // repetition.
    if (e.interval > 0) {
      std::int64_t next = e.due + e.interval;
      // Due 10 with interval 5 moves to 15 when now is 12; when now is 30, 15 has passed, so it
      // becomes 31 and the missed calls are dropped.
      e.due = next > nowTicks ? next : nowTicks + 1;  // at most once per frame
    } else {
      // Already dead during its own call, so IsPending there does not count it.
      entries_.Kill(i);
    }
    if (!e.owner->CallMethod(e.method))
      Log::Warning("Trying to invoke method " + e.method + " that does not exist");
  }
}

}  // namespace engine
