/*
 * Runs one physics world for a scene: components enter, change and leave it by record number, and
 * FixedStep moves everything forward. PhysicsWorld is a thin front; State owns the Box2D world,
 * the layer masks and the three parts that share them, and calls are passed on to the part
 * concerned. AddBody and AddCollider fill the component's link with a number and a weak hold on
 * `alive`, which later calls rely on. The order inside FixedStep matters, because each stage reads
 * what the one before it left.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>


#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BodySync.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactDispatch.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Brings a layer outside 0..31 to the nearest end, so it can index the masks and be used as a
// shift: -1 becomes 0 and 40 becomes 31.
int ClampLayer(int layer) {
  return layer < 0 ? 0 : layer >= PhysicsWorld::kLayerCount ? PhysicsWorld::kLayerCount - 1 : layer;
}

}  // namespace

// Members are constructed in the order they are declared, so `masks` and `world` must stay above
// `pairs`, and `pairs` above `sync` and `dispatch`, which are handed references to them.
struct PhysicsWorld::State {
  State(PhysicsWorld& owner, Scene& s)
      : scene(&s), pairs(world, masks), sync(owner, world, pairs, s.manager().motion()), dispatch(s, pairs) {
    // One object is both listener and filter. Box2D keeps only the raw pointers, so `pairs` must
    // not move or be replaced while the world is in use.
    world.SetContactListener(&pairs);
    world.SetContactFilter(&pairs);
  }

  Scene* scene;
  std::shared_ptr<char> alive = std::make_shared<char>();  // the links' way to notice the world is gone
  std::uint32_t masks[kLayerCount] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
                                      ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
                                      ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
  b2World world{b2Vec2(0.0f, -9.81f)};
  PairTracker pairs;
  BodySync sync;
  ContactDispatch dispatch;
  std::vector<PairTracker::OwnCandidate> candidates;  // reused step after step
};

PhysicsWorld::PhysicsWorld(Scene& scene) : s_(std::make_unique<State>(*this, scene)) {}

// Defined here because the unique_ptr needs the complete State type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) {
  return scene.system<PhysicsWorld>();
}

Scene& PhysicsWorld::scene() const { return *s_->scene; }
b2World& PhysicsWorld::box2d() { return s_->world; }

Vec2 PhysicsWorld::gravity() const {
  const b2Vec2 g = s_->world.GetGravity();
  return {g.x, g.y};
}
void PhysicsWorld::SetGravity(Vec2 g) { s_->world.SetGravity(b2Vec2(g.x, g.y)); }

// A layer out of range is ignored here, not clamped. Both rows are written to keep the matrix
// symmetric: (3, 5, false) clears bit 5 of masks[3] and bit 3 of masks[5].
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
  auto set = [collide](std::uint32_t& mask, int bit) {
    if (collide) mask |= 1u << bit;
    else mask &= ~(1u << bit);
  };
  set(s_->masks[a], b);
  set(s_->masks[b], a);
  // Box2D does not consult the filter again for existing contacts unless asked, so a changed mask
  // needs this.
  s_->sync.RefilterAll();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  return ((s_->masks[ClampLayer(a)] >> ClampLayer(b)) & 1u) != 0;
}

bool PhysicsWorld::AreTouching(const Collider2D& a, const Collider2D& b) const {
  // Record numbers mean something only within their own world, so both links must point to this
  // one before the numbers are compared.
  if (a.physicsLink().world() != this || b.physicsLink().world() != this) return false;
  return s_->pairs.AreTouching(a.physicsLink().id(), b.physicsLink().id());
}

std::size_t PhysicsWorld::overlapCount() const { return s_->pairs.overlapCount(); }

// ---------------------------------------------------------------------------------
// The components' side

void PhysicsWorld::AddBody(Rigidbody2D& rb, PhysicsLink& link) {
  const std::uint32_t id = s_->sync.AddBody(rb);
  link.Set(*this, s_->alive, id);
}

void PhysicsWorld::SetBodySimulated(std::uint32_t body, bool on) { s_->sync.SetBodySimulated(body, on); }
void PhysicsWorld::RemoveBody(std::uint32_t body) { s_->sync.RemoveBody(body); }
void PhysicsWorld::BodyTypeChanged(std::uint32_t body) { s_->sync.BodyTypeChanged(body); }
void PhysicsWorld::MassChanged(std::uint32_t body) { s_->sync.MassChanged(body); }
void PhysicsWorld::InterpolationChanged(std::uint32_t body) { s_->sync.InterpolationChanged(body); }
void PhysicsWorld::BodyCarried(std::uint32_t body, Vec3 from) { s_->sync.Carried(body, from); }
b2Body* PhysicsWorld::BodyOf(std::uint32_t body) const { return s_->sync.BodyOf(body); }

void PhysicsWorld::AddCollider(Collider2D& c, PhysicsLink& link) {
  // The slot comes first, because BodySync files the collider under the number that the pair table
  // gives out.
  const std::uint32_t slot = s_->pairs.AddSlot(c, ClampLayer(c.gameObject().layer()), c.isTrigger());
  s_->sync.AddCollider(slot, c);
  link.Set(*this, s_->alive, slot);
}

void PhysicsWorld::SetColliderInWorld(std::uint32_t collider, bool on) { s_->sync.SetColliderInWorld(collider, on); }
void PhysicsWorld::ColliderChanged(std::uint32_t collider) { s_->sync.ColliderChanged(collider); }

void PhysicsWorld::RemoveCollider(std::uint32_t collider) {
  PairTracker::Slot& sl = s_->pairs.slot(collider);
  // An emptied slot makes a repeated removal do nothing.
  if (!sl.collider) return;
  const Collider2D& c = *sl.collider;
  s_->sync.RemoveCollider(collider);
  // The layer is read again here, since the object's layer may differ from the one stored when the
  // collider was added.
  s_->pairs.SetLayer(collider, ClampLayer(c.gameObject().layer()));
  s_->pairs.ColliderGone(collider, c);
}

Rigidbody2D* PhysicsWorld::AttachedBody(std::uint32_t collider) const { return s_->sync.AttachedBody(collider); }

// ---------------------------------------------------------------------------------
// The step

void PhysicsWorld::FixedStep(float dt) {
  State& s = *s_;
  s.pairs.BeginStep();
  s.sync.Sync();
  s.world.Step(dt, kVelocityIterations, kPositionIterations);
  // The result tells Collect whether to test all candidates; it is passed on untouched.
  const bool testAll = s.sync.WriteBack(s.candidates);
  s.pairs.Collect(s.candidates, testAll);
  // Callbacks come last: Step has returned by now, so Box2D is no longer locked and bodies may be
  // created or destroyed.
  s.dispatch.Run();
}

}  // namespace engine
