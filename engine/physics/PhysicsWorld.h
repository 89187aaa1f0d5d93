#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsLink.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;

/// One Box2D world per scene, with the scene's bodies and colliders, a collision matrix
/// over the 32 layers, and the table of overlapping collider pairs from which contact
/// callbacks are dispatched. Three parts do the work: keeping bodies in step with the
/// Transforms (BodySync), tracking collider pairs (PairTracker) and running the
/// callbacks (ContactDispatch). The components hold only their settings and a link to
/// their record here.
///
/// A physics step: Transforms that were moved are pushed into their bodies (teleports)
/// and changed colliders rebuilt; Box2D steps; positions are written back to the
/// Transforms; the table is brought up to date; then the callbacks run, enters first,
/// then stays, then exits, each group in the creation order of the colliders (pairs
/// ordered by their first-made collider, then the other), the first-made side first.
///
/// Contact rules:
/// - Trigger pairs (either side a trigger) report enter when they begin to overlap,
///   stay on every later step while they overlap, and exit when they stop. Solid pairs
///   report collision enter when they begin to touch and at least one side is dynamic.
/// - Pairs where neither side has a body (two static colliders) never report. All
///   other pairs do, including kinematic–static and kinematic–kinematic ones, which
///   Box2D leaves out and this world tests itself.
/// - The table is the truth: switching a body's type, resizing, rescaling, moving or
///   re-parenting a collider while it overlaps keeps the pair, with no exit/enter.
///   Changing the trigger flag changes the kind of the pair: trigger exit (or enter)
///   for the trigger kind, collision enter for the solid kind.
/// - A collider that is disabled, deactivated or destroyed ends its pairs at the next
///   step. A destroyed collider's own side is skipped; its partners still get their
///   exit, with a stand-in for it: an inactive object that carries its name, tag,
///   layer, last position, rotation, scale and box. The stand-in is valid during the
///   call only (keep no reference to it).
/// - A side only gets stay and exit after it has got the enter.
/// - Callbacks may destroy (also immediately), create, enable, disable or move objects
///   and colliders, change velocities and body types: the world is not stepping then,
///   and every change is taken into account at the next step.
class PhysicsWorld final : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world of `scene`, or null when physics is not installed there.
  static PhysicsWorld* Of(const Scene& scene);

  void FixedStep(float dt) override;

  static constexpr int kLayerCount = 32;
  /// Whether colliders on layers `a` and `b` meet (solid contacts and triggers).
  /// Every pair of layers collides until told otherwise. Takes effect at the next step.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  Vec2 gravity() const;
  void SetGravity(Vec2 g);

  /// True while the pair is in the table of overlapping pairs.
  bool AreTouching(const Collider2D& a, const Collider2D& b) const;
  /// Number of pairs in the table (solid and trigger).
  std::size_t overlapCount() const;

  Scene& scene() const;
  /// The Box2D world, for tools and benchmarks. Fixtures made here are unknown to the
  /// contact table.
  b2World& box2d();

  // The components' side: Rigidbody2D and Collider2D enter, change and leave the world
  // through these, by the number in their link.
  void AddBody(Rigidbody2D& rb, PhysicsLink& link);
  void SetBodySimulated(std::uint32_t body, bool on);
  void RemoveBody(std::uint32_t body);
  void BodyTypeChanged(std::uint32_t body);
  void MassChanged(std::uint32_t body);
  void InterpolationChanged(std::uint32_t body);
  /// Its Transform was moved by code from local position `from` as carried (drawing only).
  void BodyCarried(std::uint32_t body, Vec3 from);
  /// The Box2D body of a body record (null when there is none).
  b2Body* BodyOf(std::uint32_t body) const;
  void AddCollider(Collider2D& c, PhysicsLink& link);
  void SetColliderInWorld(std::uint32_t collider, bool on);
  /// A setting of the collider changed (trigger flag, offset, size, friction, bounciness).
  void ColliderChanged(std::uint32_t collider);
  void RemoveCollider(std::uint32_t collider);
  /// The body a collider belongs to, or null for a static collider.
  Rigidbody2D* AttachedBody(std::uint32_t collider) const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace engine
