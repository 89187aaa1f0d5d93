#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

void Scheduler::Add(Component& owner, std::string_view method, std::int64_t dueTick, std::int64_t intervalTicks) {
  entries_.push_back({&owner, std::string(method), dueTick, intervalTicks, nextSeq_++, false});
}

void Scheduler::Cancel(const Component& owner, std::string_view method) {
  for (auto& e : entries_)
    if (!e.dead && e.owner == &owner && e.method == method) e.dead = hasDead_ = true;
  if (!running_) Compact();
}

void Scheduler::CancelAll(const Component& owner) {
  for (auto& e : entries_)
    if (!e.dead && e.owner == &owner) e.dead = hasDead_ = true;
  if (!running_) Compact();
}

bool Scheduler::IsPending(const Component& owner, std::string_view method) const {
  for (auto& e : entries_)
    if (!e.dead && e.owner == &owner && e.method == method) return true;
  return false;
}

bool Scheduler::IsPending(const Component& owner) const {
  for (auto& e : entries_)
    if (!e.dead && e.owner == &owner) return true;
  return false;
}

void Scheduler::Run(std::int64_t nowTicks) {
  dueNow_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].dead && entries_[i].due <= nowTicks) dueNow_.push_back(i);
  if (dueNow_.empty()) return;
  std::sort(dueNow_.begin(), dueNow_.end(), [this](std::size_t a, std::size_t b) {
    const Entry& x = entries_[a];
    const Entry& y = entries_[b];
    return x.due != y.due ? x.due < y.due : x.seq < y.seq;
  });
  ++running_;
  // Entries may be appended (never removed) while calls run.
  for (std::size_t k = 0; k < dueNow_.size(); ++k) {
    std::size_t i = dueNow_[k];
    if (entries_[i].dead) continue;
    Component* owner = entries_[i].owner;
    if (entries_[i].interval > 0) {
      std::int64_t next = entries_[i].due + entries_[i].interval;
      entries_[i].due = next > nowTicks ? next : nowTicks + 1;  // at most once per frame
    } else {
      entries_[i].dead = hasDead_ = true;
    }
    const std::string& method = entries_[i].method;
    if (!owner->CallMethod(method))
      Log::Warning("Trying to invoke method " + method + " that does not exist");
  }
  --running_;
  if (!running_) Compact();
}

void Scheduler::Compact() {
  if (!hasDead_) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                 entries_.end());
  hasDead_ = false;
}

}  // namespace engine
