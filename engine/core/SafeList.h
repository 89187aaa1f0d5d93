#pragma once
#include <algorithm>
#include <cstddef>
#include <deque>
#include <utility>

namespace engine {

/// Entries that may be added and removed while they are being walked (a call that
/// schedules, a routine that stops itself, a tween callback that starts a tween).
/// Removing marks an entry dead; the dead are dropped once no walk is running. While a
/// walk runs, entries keep their places and addresses: adding appends, nothing moves.
template <class T>
class SafeList {
 public:
  /// Held while entries are walked by index; the last one to end drops the dead.
  class Walk {
   public:
    explicit Walk(SafeList& list) : list_(list) { ++list_.walks_; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk() {
      if (--list_.walks_ == 0) list_.Compact();
    }

   private:
    SafeList& list_;
  };

  T& Add(T value) {
    slots_.push_back({std::move(value), false});
    return slots_.back().value;
  }

  /// Entries stored, counting the dead a running walk has not dropped yet.
  std::size_t size() const { return slots_.size(); }
  T& operator[](std::size_t i) { return slots_[i].value; }
  const T& operator[](std::size_t i) const { return slots_[i].value; }
  bool dead(std::size_t i) const { return slots_[i].dead; }
  bool walking() const { return walks_ > 0; }

  /// Marks entry `i` dead (dropped when no walk runs).
  void Kill(std::size_t i) {
    slots_[i].dead = true;
    hasDead_ = true;
  }
  /// Marks every live entry matching `pred` dead, then drops them unless a walk runs.
  template <class Pred>
  void KillIf(Pred pred) {
    for (auto& s : slots_)
      if (!s.dead && pred(s.value)) s.dead = hasDead_ = true;
    if (!walking()) Compact();
  }
  /// True when a live entry matches `pred`.
  template <class Pred>
  bool AnyLive(Pred pred) const {
    for (auto& s : slots_)
      if (!s.dead && pred(s.value)) return true;
    return false;
  }
  /// Calls `fn` on every live entry (a read, or marking through Kill by index).
  template <class Fn>
  void ForEachLive(Fn fn) {
    for (auto& s : slots_)
      if (!s.dead) fn(s.value);
  }
  template <class Fn>
  void ForEachLive(Fn fn) const {
    for (auto& s : slots_)
      if (!s.dead) fn(s.value);
  }
  /// Drops the dead now, unless a walk runs (then its end does).
  void Compact() {
    if (!hasDead_ || walking()) return;
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.dead; }), slots_.end());
    hasDead_ = false;
  }

 private:
  struct Slot {
    T value;
    bool dead;
  };
  std::deque<Slot> slots_;
  int walks_ = 0;
  bool hasDead_ = false;
};

}  // namespace engine
