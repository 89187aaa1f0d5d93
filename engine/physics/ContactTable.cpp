/*
 * Keeps collider pairs at indices that stay fixed while a pair lives, and finds them through a
 * hash index with linear probing. Add leaves the slots and orders of the new pair for the caller
 * to fill in. Remove rebuilds the key from those slots, and the stay list is sorted by those
 * orders, so neither may change while the pair is held.
 */
#include "engine/physics/ContactTable.h"

#include <algorithm>

namespace engine {

std::uint64_t ContactTable::Key(std::uint32_t s1, std::uint32_t s2) {
  // Makes the key independent of argument order: (5, 2) and (2, 5) both give 2 in the high half
  // and 5 in the low half.
  if (s1 > s2) std::swap(s1, s2);
  return (static_cast<std::uint64_t>(s1) << 32) | s2;
}

std::uint64_t ContactTable::Hash(std::uint64_t k) {
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdull;
  k ^= k >> 33;
  return k;
}

std::uint32_t ContactTable::Find(std::uint32_t s1, std::uint32_t s2) const {
  if (keys_.empty()) return kNone;
  const std::uint64_t key = Key(s1, s2);
  // The capacity starts at 64 and doubles, so it is a power of two and the mask can wrap the
  // probe.
  const std::size_t mask = keys_.size() - 1;
  for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    if (keys_[i] == key) return values_[i];
    if (keys_[i] == kEmpty) return kNone;
  }
}

void ContactTable::Grow() {
  std::vector<std::uint64_t> oldKeys = std::move(keys_);
  std::vector<std::uint32_t> oldValues = std::move(values_);
  const std::size_t cap = oldKeys.empty() ? 64 : oldKeys.size() * 2;
  keys_.assign(cap, kEmpty);
  values_.assign(cap, kNone);
  const std::size_t mask = cap - 1;
  for (std::size_t j = 0; j < oldKeys.size(); ++j) {
    if (oldKeys[j] == kEmpty) continue;
    std::size_t i = Hash(oldKeys[j]) & mask;
    while (keys_[i] != kEmpty) i = (i + 1) & mask;
    keys_[i] = oldKeys[j];
    values_[i] = oldValues[j];
  }
}

std::uint32_t ContactTable::Add(std::uint32_t s1, std::uint32_t s2) {
  // Keeps the index at most half full, so that a probe for an absent key meets an empty entry and
  // ends. With 64 entries, the 33rd pair grows it to 128.
  if ((count_ + 1) * 2 > keys_.size()) Grow();
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
    pairs_[index] = ContactPair{};
  } else {
    index = static_cast<std::uint32_t>(pairs_.size());
    pairs_.emplace_back();
  }
  pairs_[index].used = true;
  const std::uint64_t key = Key(s1, s2);
  const std::size_t mask = keys_.size() - 1;
  std::size_t i = Hash(key) & mask;
  while (keys_[i] != kEmpty) i = (i + 1) & mask;
  keys_[i] = key;
  values_[i] = index;
  ++count_;
  return index;
}

// The pair must be in the index, or the search for its key would not end.
void ContactTable::Remove(std::uint32_t index) {
  ContactPair& p = pairs_[index];
  const std::uint64_t key = Key(p.a, p.b);
  const std::size_t mask = keys_.size() - 1;
  std::size_t i = Hash(key) & mask;
  while (keys_[i] != key) i = (i + 1) & mask;
  // Backward-shift deletion keeps every probe chain unbroken.
  for (std::size_t j = i;;) {
    j = (j + 1) & mask;
    if (keys_[j] == kEmpty) break;
    const std::size_t home = Hash(keys_[j]) & mask;
    // True if the entry's home lies after the hole i and up to j, counted around the end. With i =
    // 62 and j = 1, an entry with home 63 stays, while one with home 62 moves into the hole.
    const bool between = (i <= j) ? (i < home && home <= j) : (i < home || home <= j);
    if (between) continue;
    keys_[i] = keys_[j];
    values_[i] = values_[j];
    i = j;
  }
  keys_[i] = kEmpty;
  values_[i] = kNone;
  --count_;
  p.used = false;
  free_.push_back(index);
}

bool ContactTable::Before(std::uint32_t x, std::uint32_t y) const {
  const ContactPair& p = pairs_[x];
  const ContactPair& q = pairs_[y];
  return p.orderA != q.orderA ? p.orderA < q.orderA : p.orderB < q.orderB;
}

void ContactTable::InsertStay(std::uint32_t i) {
  auto it = std::lower_bound(stays_.begin(), stays_.end(), i,
                             [this](std::uint32_t x, std::uint32_t y) { return Before(x, y); });
  stays_.insert(it, i);
}

void ContactTable::RemoveStay(std::uint32_t i) {
  auto it = std::lower_bound(stays_.begin(), stays_.end(), i,
                             [this](std::uint32_t x, std::uint32_t y) { return Before(x, y); });
  if (it != stays_.end() && *it == i) stays_.erase(it);
}

}  // namespace engine
