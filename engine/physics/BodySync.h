#pragma once
// Private to the physics world: keeping Box2D bodies and fixtures in step with the
// Transforms and components they stand for.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MotionSmoothing.h"
#include "engine/core/Transform.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

class Collider2D;
class GameObject;
class PhysicsWorld;

/// The world-side records of bodies and colliders. Before a step, Transforms that were
/// moved are pushed into their bodies (teleports) and changed colliders rebuilt; after
/// it, body positions are written back. Colliders without a Rigidbody2D above them are
/// fixtures of static bodies shared by every such collider in a square of the world
/// (Box2D walks a body's contacts when it pairs fixtures, so one body for the whole map
/// would cost more than it saves), placed in world space. Only what changed costs:
/// a collider whose Transform (by its version), layer and settings are as last seen is
/// not looked at again: the world watches their Transforms, and a step looks only at
/// the bodies and colliders whose Transform changed or that were changed themselves.
class BodySync final : public TransformWatcher {
 public:
  static constexpr std::uint32_t kNone = 0xffffffffu;

  /// Moving bodies are tracked in `motion` for drawing between steps.
  BodySync(PhysicsWorld& owner, b2World& world, PairTracker& pairs, MotionSmoothing& motion);
  ~BodySync();
  BodySync(const BodySync&) = delete;
  BodySync& operator=(const BodySync&) = delete;

  // Bodies, by record number.
  std::uint32_t AddBody(Rigidbody2D& rb);
  void SetBodySimulated(std::uint32_t id, bool on);
  void RemoveBody(std::uint32_t id);
  void BodyTypeChanged(std::uint32_t id);
  void MassChanged(std::uint32_t id);
  void InterpolationChanged(std::uint32_t id);
  void Carried(std::uint32_t id, Vec3 from);
  b2Body* BodyOf(std::uint32_t id) const { return id < bodies_.size() ? bodies_[id].body : nullptr; }

  // Colliders, by slot (the pair tracker's number for them).
  void AddCollider(std::uint32_t slot, Collider2D& c);
  void SetColliderInWorld(std::uint32_t slot, bool on);
  void ColliderChanged(std::uint32_t slot);
  void RemoveCollider(std::uint32_t slot);
  Rigidbody2D* AttachedBody(std::uint32_t slot) const;

  /// Every fixture filtered again at the next step (the layer matrix changed).
  void RefilterAll() { refilterAll_ = true; }

  /// A watched Transform moved or its object's layer changed.
  void TransformChanged(std::uint32_t key) override;

  /// Before Box2D's step.
  void Sync();
  /// After Box2D's step: writes the positions of moving bodies back to their Transforms,
  /// and lists the fixtures of kinematic and static bodies for the own overlap test,
  /// each marked changed when new, rebuilt or moved since its last test. True when
  /// anything else changed this step (a fixture made or dropped, a body enabled,
  /// disabled, or teleported while static, a filter changed): then every candidate is tested.
  bool WriteBack(std::vector<PairTracker::OwnCandidate>& candidates);

 private:
  struct BodyRecord {
    // Read on every step, first.
    Transform* transform = nullptr;  // the body's object's
    b2Body* body = nullptr;
    std::uint32_t seenVersion = 0;  // the Transform's version as last synced
    bool simulated = false;         // registered, enabled and active
    BodyType2D type = BodyType2D::Dynamic;  // the component's settings, as last applied
    bool fixedRotation = false;
    Rigidbody2D* rb = nullptr;
    std::vector<std::uint32_t> colliders;  // slots, in attach order
    std::uint32_t listIndex = kNone;
    MotionSmoothing::Id motion = MotionSmoothing::kNone;  // its entry for drawing between steps
    Vec3 syncedPosition;  // the Transform's world position as the world last saw or wrote it
    Quat syncedRotation;
    float bodyAngle = 0;  // radians; the body angle that syncedRotation stands for
    bool bodyFlipped = false;
    Vec2 writtenPosition;  // the Box2D position last written to the Transform
    float writtenAngle = 0;
    std::uint32_t watch = kNone;  // its Transform's entry
    bool queued = false;          // in pendingBodies_
    bool wasAwake = true;         // after the last step
    // A kinematic body's: a box found free of dynamic bodies, while quietEpoch_ was this.
    b2AABB clearBox{};
    std::uint64_t clearEpoch = 0;
  };

  struct ColliderRecord {
    // Read on every step, first.
    const GameObject* object = nullptr;  // the collider's
    b2Fixture* fixture = nullptr;
    const Transform* parentAtAttach = nullptr;  // re-parenting looks for the body again
    Rigidbody2D* rb = nullptr;                   // the body it belongs to (contacts ask for it)
    std::uint32_t seenVersion = 0;
    int layer = 0;
    bool needsAttach = true;
    bool rebuild = false;  // rebuild the fixture even if nothing changed
    bool changed = true;   // a setting of the component changed
    bool inWorld = false;  // enabled and active: wants a fixture
    bool onShared = false;
    bool builtTrigger = false;
    bool ownTested = false;  // the own overlap test saw it since it was built
    Collider2D* collider = nullptr;
    b2Body* body = nullptr;                    // the body the fixture is on
    const Transform* bodyTransform = nullptr;  // that body's object; null on the shared static body
    std::uint32_t bodyId = kNone;
    std::uint32_t listIndex = kNone;
    // What the fixture was built from.
    Vec3 builtScale;  // local
    Quat builtRotation;  // local
    Vec3 builtLocalPosition;
    Quat builtBodyRotation;  // of the body's object (world)
    Vec3 builtBodyScale{1, 1, 1};
    Vec2 builtOffset;
    Vec2 builtSize;
    float builtFriction = 0;
    float builtBounciness = 0;
    Vec2 builtCenter;
    Vec2 builtHalf;
    float builtAngle = 0;
    // The body's placement at the last own overlap test.
    b2Vec2 testedPosition;
    float testedAngle = 0;
    std::uint32_t watch = kNone;  // its Transform's entry
    bool queued = false;          // in pendingColliders_
  };

  /// A watched Transform and the records that follow it.
  struct Watch {
    Transform* transform = nullptr;  // null: a free entry
    std::uint32_t body = kNone;
    std::vector<std::uint32_t> colliders;  // slots
    bool queued = false;                   // in changedWatches_
    bool polled = false;                   // another watcher has the Transform: looked at every step
  };

  void ApplyMass(BodyRecord& b);
  void AddOwnCandidates(const BodyRecord& b, std::vector<PairTracker::OwnCandidate>& out);
  void SyncBody(BodyRecord& b);
  /// Whether a kinematic body moved by its Transform must be awake for the next step.
  /// Box2D updates only the contacts with an awake side, and an awake body keeps what it
  /// touches awake; a still kinematic body with no contacts and no dynamic body within
  /// reach changes nothing by being awake, and is left to sleep (an island a step less).
  bool MayMeetDynamic(BodyRecord& rec);
  void SyncCollider(std::uint32_t slot);
  void Attach(std::uint32_t slot);
  void DropFixture(ColliderRecord& c);
  void DetachFromBody(std::uint32_t slot);
  Rigidbody2D* FindBodyFor(const Collider2D& c) const;
  void MarkSubtreeForAttach(Transform& t);
  void WakeAround(const b2Fixture* f);
  /// The shared static body for a collider whose centre is at `at`.
  b2Body* SharedStatic(Vec3 at);
  template <class T>
  static void Compact(std::vector<std::uint32_t>& list, std::vector<T>& records);
  std::uint32_t WatchOf(Transform& t);
  void DropWatch(std::uint32_t key);
  void QueueBody(std::uint32_t id);
  void QueueCollider(std::uint32_t slot);

  PhysicsWorld& owner_;
  b2World& world_;
  PairTracker& pairs_;
  MotionSmoothing& motion_;
  std::vector<BodyRecord> bodies_;
  std::vector<std::uint32_t> freeBodies_;
  std::vector<std::uint32_t> bodyOrder_;  // registered bodies in registration order (kNone: removed)
  std::size_t bodyHoles_ = 0;
  std::vector<ColliderRecord> colliders_;     // by slot
  std::vector<std::uint32_t> colliderOrder_;  // enabled and active, in enabling order (kNone: removed)
  std::size_t colliderHoles_ = 0;
  std::unordered_map<std::uint64_t, b2Body*> sharedStatics_;  // by square of the world
  bool refilterAll_ = false;
  bool geometryChanged_ = true;
  // Moves on when a dynamic body falls asleep or anything is made, dropped or enabled:
  // the kinematic bodies' clear boxes are looked at again.
  std::uint64_t quietEpoch_ = 1;
  std::vector<Watch> watches_;
  std::vector<std::uint32_t> freeWatches_;
  std::unordered_map<const Transform*, std::uint32_t> watchOf_;
  std::vector<std::uint32_t> polled_;          // watches of Transforms another watcher has
  std::vector<std::uint32_t> changedWatches_;  // since the last step
  std::vector<std::uint32_t> pendingBodies_, pendingColliders_;  // to look at in the next step
};

}  // namespace engine
