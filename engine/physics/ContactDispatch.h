#pragma once
// Private to the physics world: running the contact callbacks after a step.
#include <cstdint>
#include <memory>

#include "engine/physics/PairTracker.h"

namespace engine {

class BoxCollider2D;
class Collider2D;
class GameObject;
class Scene;
struct Collision2D;

/// Delivers the queued enters, the stays of the trigger pairs in the table and the
/// queued exits, each side to the enabled components of its collider's object and then
/// of its body's object. A destroyed collider's partners are shown a stand-in for it.
class ContactDispatch {
 public:
  ContactDispatch(Scene& scene, PairTracker& pairs);
  ~ContactDispatch();
  ContactDispatch(const ContactDispatch&) = delete;
  ContactDispatch& operator=(const ContactDispatch&) = delete;

  void Run();

 private:
  enum class Hook { Enter, Stay, Exit, Collision };

  static std::uint8_t BitOf(Hook hook);
  /// Whether a component of `go` overrides the hook.
  static bool Wants(const GameObject& go, std::uint8_t bit);
  bool Alive(std::uint32_t slot) const { return pairs_.slot(slot).collider != nullptr; }
  /// The collider of a slot, or the stand-in for a destroyed one.
  Collider2D& Other(std::uint32_t slot);
  /// Calls `hook` on every enabled component of `go`. False when `go` or the side's own
  /// collider died during the calls.
  bool CallAll(GameObject& go, Hook hook, std::uint32_t side, std::uint32_t other, const Collision2D* base);
  /// Delivers one side of a pair: its collider's object, then its body's object.
  bool Deliver(std::uint32_t side, std::uint32_t other, Hook hook, const Collision2D* base = nullptr);

  Scene& scene_;
  PairTracker& pairs_;
  /// The stand-in for destroyed colliders: an inactive object of no world, kept for reuse.
  std::unique_ptr<GameObject> ghost_;
  BoxCollider2D* ghostBox_ = nullptr;
  std::uint32_t ghostSlot_ = PairTracker::kNoSlot;  // the slot the stand-in shows now
};

}  // namespace engine
