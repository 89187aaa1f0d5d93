#pragma once
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

class PhysicsWorld;

/// A component's entry in a physics world: the world, and the number of the record the
/// world keeps for the component. Empty before Awake, after the component leaves its
/// world, and once the world is gone (a component moved to another scene outlives it).
class PhysicsLink {
 public:
  static constexpr std::uint32_t kNone = 0xffffffffu;

  PhysicsWorld* world() const { return world_ && !alive_.expired() ? world_ : nullptr; }
  std::uint32_t id() const { return id_; }

  void Set(PhysicsWorld& world, std::weak_ptr<void> alive, std::uint32_t id) {
    world_ = &world;
    alive_ = std::move(alive);
    id_ = id;
  }
  void Clear() {
    world_ = nullptr;
    alive_.reset();
    id_ = kNone;
  }

 private:
  PhysicsWorld* world_ = nullptr;
  std::weak_ptr<void> alive_;
  std::uint32_t id_ = kNone;
};

}  // namespace engine
