#pragma once
// Private to the physics world: the table of collider pairs it tracks.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// One pair of colliders the world knows about: touching in Box2D, overlapping in the
/// world's own test, or just ended. `a` is the side whose collider was made first.
struct ContactPair {
  std::uint32_t a = 0, b = 0;  // collider slots
  std::uint64_t orderA = 0, orderB = 0;
  int touching = 0;              // Box2D contacts of the pair that touch
  std::uint64_t ownStep = 0;     // last step the world's own test saw the pair overlap
  std::uint64_t dirtyStep = 0;   // last step the pair was queued for evaluation
  std::uint64_t enteredStep = 0; // step the pair entered the table
  bool inTable = false;          // overlapping, as the callbacks know it
  bool trigger = false;          // kind of the pair while in the table
  bool notifiedA = false, notifiedB = false;  // the side got its enter
  bool used = false;
  // Of the last solid contact begun: normal from a towards b, a point, velocities.
  Vec2 normal, point, velocityA, velocityB;
};

/// Pairs in stable slots, found by their two collider slots through a flat hash index,
/// plus the list of trigger pairs in the table, kept in dispatch order.
class ContactTable {
 public:
  static constexpr std::uint32_t kNone = 0xffffffffu;

  std::uint32_t Find(std::uint32_t s1, std::uint32_t s2) const;
  /// A new, zeroed pair for two slots that have none yet.
  std::uint32_t Add(std::uint32_t s1, std::uint32_t s2);
  void Remove(std::uint32_t index);

  ContactPair& operator[](std::uint32_t i) { return pairs_[i]; }
  const ContactPair& operator[](std::uint32_t i) const { return pairs_[i]; }
  /// Slots of the pairs vector, used or not (iterate and test `used`).
  std::uint32_t capacity() const { return static_cast<std::uint32_t>(pairs_.size()); }
  std::size_t size() const { return count_; }

  void InsertStay(std::uint32_t i);
  void RemoveStay(std::uint32_t i);
  const std::vector<std::uint32_t>& stays() const { return stays_; }

 private:
  static std::uint64_t Key(std::uint32_t s1, std::uint32_t s2);
  static std::uint64_t Hash(std::uint64_t k);
  void Grow();
  bool Before(std::uint32_t x, std::uint32_t y) const;

  static constexpr std::uint64_t kEmpty = ~0ull;
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint32_t> values_;
  std::size_t count_ = 0;
  std::vector<ContactPair> pairs_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> stays_;
};

}  // namespace engine
