#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyMath.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactTable.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics_detail::Angle2D;
using physics_detail::FromBodyAngle;
using physics_detail::IntoBodyFrame;
using physics_detail::IsMirrored;

namespace {

constexpr std::uint32_t kNoSlot = 0xffffffffu;
constexpr float kMinHalfExtent = 0.0005f;  // Box2D needs a polygon with some area
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2BodyType ToBox2D(BodyType2D t) {
  switch (t) {
    case BodyType2D::Dynamic: return b2_dynamicBody;
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

int ClampLayer(int layer) { return layer < 0 ? 0 : layer >= PhysicsWorld::kLayerCount ? PhysicsWorld::kLayerCount - 1 : layer; }

Vec2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }

std::uint32_t SlotOf(const b2Fixture* f) {
  const std::uintptr_t p = const_cast<b2Fixture*>(f)->GetUserData().pointer;
  return p ? static_cast<std::uint32_t>(p - 1) : kNoSlot;
}

/// Where a collider's box sits in the frame of the body that carries it.
struct Placement {
  Vec2 center;
  Vec2 half;
  float angle = 0;
};

enum class Hook { Enter, Stay, Exit, Collision };

}  // namespace

// ---------------------------------------------------------------------------------
// State

struct PhysicsWorld::State final : b2ContactListener, b2ContactFilter, b2QueryCallback {
  /// A collider known to the world. A slot outlives its collider while pairs still
  /// name it, so that partners can be told of the end with what it left behind.
  struct Slot {
    Collider2D* collider = nullptr;  // null once the collider is gone
    std::uint64_t order = 0;
    std::uint32_t refs = 0;  // pairs and pending callbacks naming the slot
    int layer = 0;
    bool trigger = false;
    bool used = false;
    // Left by a destroyed collider.
    std::string name, tag;
    Vec3 position, scale{1, 1, 1};
    Quat rotation;
    Vec2 size{1, 1}, offset;
  };

  /// A Box2D contact that began (+1) or ended (-1), as recorded during a step.
  struct Recorded {
    std::uint32_t s1, s2;
    int delta;
    bool solid;
    Vec2 normal, point, v1, v2;  // solid begins: normal from s1 towards s2
  };

  /// A callback to run after the step.
  struct Pending {
    std::uint32_t pair;
    std::uint32_t a, b;
    std::uint64_t orderA, orderB;
    bool collision;
    bool notifyA, notifyB;
  };

  enum class Query { Own, Wake };

  explicit State(Scene& s) : scene(&s), world(b2Vec2(0.0f, -9.81f)) {
    std::fill(std::begin(masks), std::end(masks), ~0u);
    world.SetContactListener(this);
    world.SetContactFilter(this);
  }

  // b2ContactListener: only record; nothing may change the world here.
  void BeginContact(b2Contact* c) override { Record(c, +1); }
  void EndContact(b2Contact* c) override { Record(c, -1); }

  void Record(b2Contact* c, int delta) {
    const b2Fixture* fa = c->GetFixtureA();
    const b2Fixture* fb = c->GetFixtureB();
    const std::uint32_t sa = SlotOf(fa), sb = SlotOf(fb);
    if (sa == kNoSlot || sb == kNoSlot) return;
    Recorded r{sa, sb, delta, false, {}, {}, {}, {}};
    if (delta > 0 && !fa->IsSensor() && !fb->IsSensor()) {
      r.solid = true;
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      b2Vec2 point = c->GetManifold()->pointCount > 0
                         ? wm.points[0]
                         : 0.5f * (fa->GetBody()->GetPosition() + fb->GetBody()->GetPosition());
      r.normal = ToVec(wm.normal);
      r.point = ToVec(point);
      r.v1 = ToVec(fa->GetBody()->GetLinearVelocityFromWorldPoint(point));
      r.v2 = ToVec(fb->GetBody()->GetLinearVelocityFromWorldPoint(point));
    }
    recorded.push_back(r);
  }

  // b2ContactFilter: the layer matrix.
  bool LayersMeet(std::uint32_t s1, std::uint32_t s2) const {
    return ((masks[slots[s1].layer] >> slots[s2].layer) & 1u) != 0;
  }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const std::uint32_t sa = SlotOf(a), sb = SlotOf(b);
    if (sa == kNoSlot || sb == kNoSlot) return b2ContactFilter::ShouldCollide(a, b);
    return LayersMeet(sa, sb);
  }

  // b2QueryCallback: the own overlap test, and waking bodies near a moved shape.
  bool ReportFixture(b2Fixture* f) override {
    b2Body* body = f->GetBody();
    if (query == Query::Wake) {
      if (body->GetType() != b2_staticBody) body->SetAwake(true);
      return true;
    }
    if (body == queryFixture->GetBody() || body->GetType() == b2_dynamicBody) return true;  // Box2D's own
    const std::uint32_t other = SlotOf(f);
    if (other == kNoSlot || !LayersMeet(querySlot, other)) return true;
    if (!b2TestOverlap(queryFixture->GetShape(), 0, f->GetShape(), 0, queryFixture->GetBody()->GetTransform(),
                       body->GetTransform()))
      return true;
    MarkOwn(querySlot, other);
    return true;
  }

  void WakeAround(const b2Fixture* f) {
    if (!f || !f->GetBody()->IsEnabled()) return;
    query = Query::Wake;
    world.QueryAABB(this, f->GetAABB(0));
  }

  // Pairs.
  std::uint32_t PairFor(std::uint32_t s1, std::uint32_t s2) {
    std::uint32_t idx = table.Find(s1, s2);
    if (idx != ContactTable::kNone) return idx;
    idx = table.Add(s1, s2);
    ContactPair& p = table[idx];
    const bool firstIsS1 = slots[s1].order < slots[s2].order;
    p.a = firstIsS1 ? s1 : s2;
    p.b = firstIsS1 ? s2 : s1;
    p.orderA = slots[p.a].order;
    p.orderB = slots[p.b].order;
    ++slots[s1].refs;
    ++slots[s2].refs;
    return idx;
  }

  void ReleasePair(std::uint32_t idx) {
    const std::uint32_t a = table[idx].a, b = table[idx].b;
    table.Remove(idx);
    Unref(a);
    Unref(b);
  }

  void Unref(std::uint32_t slot) {
    Slot& sl = slots[slot];
    if (--sl.refs == 0 && !sl.collider) FreeSlot(slot);
  }

  void FreeSlot(std::uint32_t slot) {
    Slot& sl = slots[slot];
    sl = Slot{};
    freeSlots.push_back(slot);
    if (ghostSlot == slot) ghostSlot = kNoSlot;
  }

  void MarkDirty(std::uint32_t idx) {
    ContactPair& p = table[idx];
    if (p.dirtyStep == step) return;
    p.dirtyStep = step;
    dirty.push_back(idx);
  }

  void MarkOwn(std::uint32_t s1, std::uint32_t s2) {
    const std::uint32_t idx = PairFor(s1, s2);
    ContactPair& p = table[idx];
    if (p.ownStep == step) return;
    const bool wasOverlapping = p.ownStep == step - 1;
    p.ownStep = step;
    ownCur.push_back(idx);
    if (!wasOverlapping) MarkDirty(idx);
  }

  bool Alive(std::uint32_t slot) const { return slots[slot].collider != nullptr; }

  /// The collider of a slot, or the stand-in for a destroyed one.
  Collider2D& Other(std::uint32_t slot) {
    if (Collider2D* c = slots[slot].collider) return *c;
    if (!ghost || ghost->isDestroyPending() || !ghost->GetComponent<BoxCollider2D>()) {
      GameObject& g = scene->CreateObject("destroyed collider");
      g.SetActive(false);  // never awoken: not part of any world
      ghostBox = &g.AddComponent<BoxCollider2D>();
      ghost = scene->Release(g);
      ghostSlot = kNoSlot;
    }
    if (ghostSlot != slot) {
      const Slot& sl = slots[slot];
      ghost->SetName(sl.name);
      ghost->SetTag(sl.tag);
      ghost->SetLayer(sl.layer);
      Transform& t = ghost->transform();
      t.SetLocalPosition(sl.position);
      t.SetLocalRotation(sl.rotation);
      t.SetLocalScale(sl.scale);
      ghostBox->SetSize(sl.size);
      ghostBox->SetOffset(sl.offset);
      ghostBox->SetTrigger(sl.trigger);
      ghostSlot = slot;
    }
    return *ghostBox;
  }

  /// Calls `hook` on every enabled component of `go`. False when `go` or the side's
  /// own collider died during the calls.
  bool CallAll(GameObject& go, Hook hook, std::uint32_t side, std::uint32_t other, const Collision2D* base) {
    std::weak_ptr<void> alive = go.AliveToken();
    const auto& comps = go.components();
    const std::size_t n = comps.size();  // components added by a callback wait for the next step
    for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
      Component* comp = comps[i].get();
      if (!comp->isActiveAndEnabled()) continue;
      Collider2D& o = Other(other);
      switch (hook) {
        case Hook::Enter: comp->OnTriggerEnter2D(o); break;
        case Hook::Stay: comp->OnTriggerStay2D(o); break;
        case Hook::Exit: comp->OnTriggerExit2D(o); break;
        case Hook::Collision: {
          Collision2D col = *base;
          col.collider = &o;
          col.ownCollider = slots[side].collider;
          col.rigidbody = o.attachedRigidbody();
          comp->OnCollisionEnter2D(col);
          break;
        }
      }
      if (alive.expired() || !Alive(side)) return false;
    }
    return true;
  }

  /// Delivers one side of a pair: its collider's object, then its body's object.
  bool Deliver(std::uint32_t side, std::uint32_t other, Hook hook, const Collision2D* base = nullptr) {
    Collider2D* self = slots[side].collider;
    if (!self) return false;
    GameObject& own = self->gameObject();
    Rigidbody2D* rb = self->attachedRigidbody();
    GameObject* bodyObject = rb && &rb->gameObject() != &own ? &rb->gameObject() : nullptr;
    std::weak_ptr<void> bodyAlive = bodyObject ? bodyObject->AliveToken() : std::weak_ptr<void>();
    if (CallAll(own, hook, side, other, base) && bodyObject && !bodyAlive.expired())
      CallAll(*bodyObject, hook, side, other, base);
    return true;
  }

  Scene* scene;
  b2World world;
  std::uint32_t masks[kLayerCount];

  std::vector<Rigidbody2D*> bodies;  // registered, in registration order (null: removed)
  std::size_t bodyHoles = 0;
  std::vector<Collider2D*> colliders;  // enabled and active (null: removed)
  std::size_t colliderHoles = 0;
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;

  ContactTable table;
  std::size_t inTable = 0;
  std::vector<Recorded> recorded;
  std::vector<std::uint32_t> dirty, ownPrev, ownCur;
  std::vector<Pending> enters, exits;
  std::uint64_t step = 10;  // pairs start with ownStep 0: never "the step before"
  bool kindChanged = false;
  bool refilterAll = false;

  Query query = Query::Own;
  b2Fixture* queryFixture = nullptr;
  std::uint32_t querySlot = kNoSlot;

  std::unique_ptr<GameObject> ghost;  // the stand-in for destroyed colliders
  BoxCollider2D* ghostBox = nullptr;
  std::uint32_t ghostSlot = kNoSlot;
};

// ---------------------------------------------------------------------------------
// World

PhysicsWorld::PhysicsWorld(Scene& scene) : s_(std::make_unique<State>(scene)) {}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world (moved to another scene) become inert.
  for (State::Slot& sl : s_->slots)
    if (Collider2D* c = sl.collider) {
      c->world_ = nullptr;
      c->fixture_ = nullptr;
      c->ownBody_ = nullptr;
      c->body_ = nullptr;
      c->bodyTransform_ = nullptr;
      c->rigidbody_ = nullptr;
      c->inWorld_ = false;
      c->slot_ = kNoSlot;
    }
  for (Rigidbody2D* rb : s_->bodies)
    if (rb) {
      rb->world_ = nullptr;
      rb->body_ = nullptr;
      rb->simulated_ = false;
      rb->colliders_.clear();
    }
  s_->world.SetContactListener(nullptr);
  s_->world.SetContactFilter(nullptr);
}

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) {
  return dynamic_cast<PhysicsWorld*>(scene.system(SystemSlot::Physics));
}

Scene& PhysicsWorld::scene() const { return *s_->scene; }
b2World& PhysicsWorld::box2d() { return s_->world; }

Vec2 PhysicsWorld::gravity() const { return ToVec(s_->world.GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) { s_->world.SetGravity(b2Vec2(g.x, g.y)); }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
  auto set = [collide](std::uint32_t& mask, int bit) {
    if (collide) mask |= 1u << bit;
    else mask &= ~(1u << bit);
  };
  set(s_->masks[a], b);
  set(s_->masks[b], a);
  s_->refilterAll = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  return ((s_->masks[ClampLayer(a)] >> ClampLayer(b)) & 1u) != 0;
}

bool PhysicsWorld::AreTouching(const Collider2D& a, const Collider2D& b) const {
  if (a.world_ != this || b.world_ != this) return false;
  const std::uint32_t idx = s_->table.Find(a.slot_, b.slot_);
  return idx != ContactTable::kNone && s_->table[idx].inTable;
}

std::size_t PhysicsWorld::overlapCount() const { return s_->inTable; }

// ---------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::RegisterBody(Rigidbody2D& rb) {
  State& s = *s_;
  Transform& t = rb.transform();
  const Vec3 p = t.position();
  const Quat r = t.rotation();
  b2BodyDef def;
  def.type = ToBox2D(rb.type_);
  def.position.Set(p.x, p.y);
  def.angle = Angle2D(r);
  def.linearVelocity.Set(rb.pendingVelocity_.x, rb.pendingVelocity_.y);
  def.angularVelocity = rb.pendingAngularVelocity_ * kPi / 180.0f;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.fixedRotation_;
  def.enabled = false;  // OnEnable turns it on
  rb.body_ = s.world.CreateBody(&def);
  rb.syncedPosition_ = p;
  rb.syncedRotation_ = r;
  rb.bodyAngle_ = def.angle;
  rb.bodyFlipped_ = IsMirrored(r);
  rb.writtenPosition_ = {p.x, p.y};
  rb.writtenAngle_ = def.angle;
  rb.listIndex_ = static_cast<std::uint32_t>(s.bodies.size());
  s.bodies.push_back(&rb);
  ApplyMass(rb);
  // Colliders below now belong to this body (unless a nearer one holds them).
  MarkSubtreeForAttach(t);
}

void PhysicsWorld::MarkSubtreeForAttach(Transform& t) {
  for (auto& comp : t.gameObject().components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get())) c->needsAttach_ = true;
  for (Transform* child : t.children()) MarkSubtreeForAttach(*child);
}

void PhysicsWorld::SetBodySimulated(Rigidbody2D& rb, bool on) {
  if (!rb.body_ || rb.simulated_ == on) return;
  rb.simulated_ = on;
  rb.body_->SetEnabled(on);
  if (!on) return;
  SyncBody(rb);
  for (Collider2D* c : rb.colliders_) c->rebuild_ = true;  // paired at the next step's start
}

void PhysicsWorld::UnregisterBody(Rigidbody2D& rb) {
  State& s = *s_;
  if (rb.body_) {
    // Box2D frees the fixtures with the body; the colliders look for a new home.
    for (Collider2D* c : rb.colliders_) {
      c->fixture_ = nullptr;
      c->body_ = nullptr;
      c->bodyTransform_ = nullptr;
      c->rigidbody_ = nullptr;
      c->needsAttach_ = true;
    }
    rb.colliders_.clear();
    s.world.DestroyBody(rb.body_);
    rb.body_ = nullptr;
  }
  if (rb.listIndex_ < s.bodies.size() && s.bodies[rb.listIndex_] == &rb) {
    s.bodies[rb.listIndex_] = nullptr;
    ++s.bodyHoles;
  }
  rb.listIndex_ = kNoSlot;
  rb.simulated_ = false;
  rb.world_ = nullptr;
}

void PhysicsWorld::ApplyBodyType(Rigidbody2D& rb) {
  if (!rb.body_) return;
  rb.body_->SetType(ToBox2D(rb.type_));
  ApplyMass(rb);
  // Box2D drops the body's contacts and would pair it again only at the end of the
  // next step, one step late; new fixtures are paired at the start of the step.
  for (Collider2D* c : rb.colliders_) c->rebuild_ = true;
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // Box2D spreads density over the solid shapes; scale its result to the set mass,
  // keeping the centre of mass and the shape of the inertia.
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  const float cc = b2Dot(md.center, md.center);
  const float k = rb.mass_ / md.mass;
  const float centralI = md.I - md.mass * cc;
  md.mass = rb.mass_;
  md.I = centralI * k + rb.mass_ * cc;
  b->SetMassData(&md);
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
  Transform& t = rb.gameObject().transform();
  const bool root = t.parent() == nullptr;
  const Vec3 p = root ? t.localPosition() : t.position();
  const Quat r = root ? t.localRotation() : t.rotation();
  if (p == rb.syncedPosition_ && r == rb.syncedRotation_) return;
  const float angle = r == rb.syncedRotation_ ? rb.bodyAngle_ : Angle2D(r);
  rb.body_->SetTransform(b2Vec2(p.x, p.y), angle);
  rb.syncedPosition_ = p;
  rb.syncedRotation_ = r;
  rb.bodyAngle_ = angle;
  rb.bodyFlipped_ = IsMirrored(r);
  rb.writtenPosition_ = {p.x, p.y};
  rb.writtenAngle_ = angle;
  if (rb.type_ != BodyType2D::Static) {
    rb.body_->SetAwake(true);
  } else {
    for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext()) s_->WakeAround(f);
  }
}

// ---------------------------------------------------------------------------------
// Colliders

void PhysicsWorld::RegisterCollider(Collider2D& c) {
  State& s = *s_;
  std::uint32_t slot;
  if (!s.freeSlots.empty()) {
    slot = s.freeSlots.back();
    s.freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(s.slots.size());
    s.slots.emplace_back();
  }
  State::Slot& sl = s.slots[slot];
  sl.collider = &c;
  sl.order = c.creationOrder();
  sl.refs = 0;
  sl.layer = ClampLayer(c.gameObject().layer());
  sl.trigger = c.isTrigger_;
  sl.used = true;
  c.slot_ = slot;
  c.layer_ = sl.layer;
  c.needsAttach_ = true;
}

void PhysicsWorld::SetColliderInWorld(Collider2D& c, bool on) {
  State& s = *s_;
  if (c.inWorld_ == on || c.slot_ == kNoSlot) return;
  c.inWorld_ = on;
  if (on) {
    c.needsAttach_ = true;
    c.listIndex_ = static_cast<std::uint32_t>(s.colliders.size());
    s.colliders.push_back(&c);
    return;
  }
  DropFixture(c);
  DetachFromBody(c);
  if (c.ownBody_) {
    s.world.DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  }
  c.body_ = nullptr;
  c.bodyTransform_ = nullptr;
  c.needsAttach_ = true;
  if (c.listIndex_ < s.colliders.size() && s.colliders[c.listIndex_] == &c) {
    s.colliders[c.listIndex_] = nullptr;
    ++s.colliderHoles;
  }
  c.listIndex_ = kNoSlot;
}

void PhysicsWorld::UnregisterCollider(Collider2D& c) {
  State& s = *s_;
  if (c.slot_ == kNoSlot) return;
  SetColliderInWorld(c, false);
  const std::uint32_t slot = c.slot_;
  State::Slot& sl = s.slots[slot];
  if (sl.refs > 0) {
    // Partners still to be told: keep what they may look at.
    const GameObject& go = c.gameObject();
    const Transform& t = go.transform();
    sl.name = go.name();
    sl.tag = go.tag();
    sl.layer = ClampLayer(go.layer());
    sl.position = t.position();
    sl.rotation = t.rotation();
    sl.scale = t.lossyScale();
    sl.size = c.shapeSize();
    sl.offset = c.offset_;
    sl.trigger = c.isTrigger_;
    sl.collider = nullptr;
    if (s.ghostSlot == slot) s.ghostSlot = kNoSlot;
  } else {
    s.FreeSlot(slot);
  }
  c.slot_ = kNoSlot;
  c.world_ = nullptr;
}

void PhysicsWorld::DropFixture(Collider2D& c) {
  if (!c.fixture_) return;
  c.fixture_->GetBody()->DestroyFixture(c.fixture_);
  c.fixture_ = nullptr;
  if (c.rigidbody_) ApplyMass(*c.rigidbody_);
}

void PhysicsWorld::DetachFromBody(Collider2D& c) {
  if (!c.rigidbody_) return;
  auto& list = c.rigidbody_->colliders_;
  list.erase(std::remove(list.begin(), list.end(), &c), list.end());
  c.rigidbody_ = nullptr;
  c.body_ = nullptr;
  c.bodyTransform_ = nullptr;
}

Rigidbody2D* PhysicsWorld::FindBodyFor(const Collider2D& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->world_ == this && rb->body_)
      return rb;
  return nullptr;
}

void PhysicsWorld::Attach(Collider2D& c) {
  State& s = *s_;
  Rigidbody2D* rb = FindBodyFor(c);
  const bool placed = rb ? c.rigidbody_ == rb : c.ownBody_ != nullptr;
  if (!placed) {
    DropFixture(c);
    DetachFromBody(c);
    if (rb) {
      if (c.ownBody_) {
        s.world.DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
      }
      c.rigidbody_ = rb;
      c.body_ = rb->body_;
      c.bodyTransform_ = &rb->gameObject().transform();
      rb->colliders_.push_back(&c);
    } else {
      const Transform& t = c.transform();
      const Vec3 p = t.position();
      const Quat r = t.rotation();
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position.Set(p.x, p.y);
      def.angle = Angle2D(r);
      c.ownBody_ = s.world.CreateBody(&def);
      c.ownSyncedPosition_ = p;
      c.ownSyncedRotation_ = r;
      c.body_ = c.ownBody_;
      c.bodyTransform_ = &t;
    }
  }
  c.needsAttach_ = false;
  c.parentAtAttach_ = c.transform().parent();
}

namespace {

Placement PlaceCollider(const Transform& o, const Transform& bodyT, Vec2 offset, Vec2 size) {
  Placement pl;
  const Vec3 scale = o.lossyScale();
  if (&o == &bodyT) {
    pl.center = IntoBodyFrame(o.rotation(), Vec3{offset.x * scale.x, offset.y * scale.y, 0});
  } else {
    // The centre in the body object's local space, then through its scale and rotation.
    Vec3 q{offset.x, offset.y, 0};
    for (const Transform* t = &o; t && t != &bodyT; t = t->parent())
      q = t->localPosition() + t->localRotation().Rotate(q.Scaled(t->localScale()));
    const Quat br = bodyT.rotation();
    pl.center = IntoBodyFrame(br, q.Scaled(bodyT.lossyScale()));
    const Quat orot = o.rotation();
    if (!(orot == br)) pl.angle = Angle2D(orot) - Angle2D(br);
  }
  pl.half = {std::max(std::fabs(size.x * scale.x) * 0.5f, kMinHalfExtent),
             std::max(std::fabs(size.y * scale.y) * 0.5f, kMinHalfExtent)};
  return pl;
}

}  // namespace

void PhysicsWorld::SyncCollider(Collider2D& c) {
  State& s = *s_;
  const GameObject& go = c.gameObject();
  const Transform& t = go.transform();
  if (c.needsAttach_ || t.parent() != c.parentAtAttach_) Attach(c);
  const bool root = t.parent() == nullptr;
  b2Body* body = c.body_;
  bool staticMoved = false;
  if (!c.rigidbody_) {
    const Vec3 p = root ? t.localPosition() : t.position();
    const Quat r = root ? t.localRotation() : t.rotation();
    if (!(p == c.ownSyncedPosition_) || !(r == c.ownSyncedRotation_)) {
      body->SetTransform(b2Vec2(p.x, p.y), Angle2D(r));
      c.ownSyncedPosition_ = p;
      c.ownSyncedRotation_ = r;
      staticMoved = true;
    }
  }

  const int layer = ClampLayer(go.layer());
  if (layer != c.layer_) {
    c.layer_ = layer;
    s.slots[c.slot_].layer = layer;
    if (c.fixture_) {
      c.fixture_->Refilter();
      if (body->GetType() != b2_staticBody) body->SetAwake(true);
      else staticMoved = true;
    }
  }

  const Vec2 size = c.shapeSize();
  const bool settingsSame = c.fixture_ && !c.rebuild_ && c.isTrigger_ == c.builtTrigger_ &&
                            c.friction_ == c.builtFriction_ && c.bounciness_ == c.builtBounciness_;
  // The common case: a root object carrying both the body and the collider, unchanged.
  if (settingsSame && root && c.bodyTransform_ == &t && t.localScale() == c.builtScale_ &&
      t.localRotation() == c.builtRotation_ && c.offset_ == c.builtOffset_ && size == c.builtSize_) {
    if (staticMoved) s.WakeAround(c.fixture_);
    return;
  }

  const Placement pl = PlaceCollider(t, *c.bodyTransform_, c.offset_, size);
  c.builtScale_ = t.localScale();
  c.builtRotation_ = t.localRotation();
  c.builtOffset_ = c.offset_;
  c.builtSize_ = size;
  if (settingsSame && pl.center == c.builtCenter_ && pl.half == c.builtHalf_ && pl.angle == c.builtAngle_) {
    if (staticMoved) s.WakeAround(c.fixture_);
    return;
  }

  if (c.fixture_ && c.isTrigger_ != c.builtTrigger_) s.kindChanged = true;
  if (c.fixture_) {
    body->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
  }
  b2PolygonShape shape;
  shape.SetAsBox(pl.half.x, pl.half.y, b2Vec2(pl.center.x, pl.center.y), pl.angle);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = c.isTrigger_;
  def.density = c.isTrigger_ ? 0.0f : 1.0f;  // the body's mass is set, not summed
  def.friction = c.friction_;
  def.restitution = c.bounciness_;
  def.userData.pointer = static_cast<std::uintptr_t>(c.slot_) + 1;
  c.fixture_ = body->CreateFixture(&def);
  c.builtCenter_ = pl.center;
  c.builtHalf_ = pl.half;
  c.builtAngle_ = pl.angle;
  c.builtTrigger_ = c.isTrigger_;
  c.builtFriction_ = c.friction_;
  c.builtBounciness_ = c.bounciness_;
  c.rebuild_ = false;
  s.slots[c.slot_].trigger = c.isTrigger_;
  // A sleeping body would not update its new contacts: wake it so that a pair that
  // goes on overlapping is seen again in this very step.
  if (body->GetType() != b2_staticBody) body->SetAwake(true);
  else staticMoved = true;
  if (c.rigidbody_) ApplyMass(*c.rigidbody_);
  if (staticMoved) s.WakeAround(c.fixture_);
}

// ---------------------------------------------------------------------------------
// The step

void PhysicsWorld::FixedStep(float dt) {
  ++s_->step;
  Sync();
  s_->world.Step(dt, kVelocityIterations, kPositionIterations);
  WriteBack();
  Collect();
  Dispatch();
}

void PhysicsWorld::Sync() {
  State& s = *s_;
  if (s.bodyHoles) {
    std::size_t w = 0;
    for (Rigidbody2D* rb : s.bodies)
      if (rb) {
        rb->listIndex_ = static_cast<std::uint32_t>(w);
        s.bodies[w++] = rb;
      }
    s.bodies.resize(w);
    s.bodyHoles = 0;
  }
  if (s.colliderHoles) {
    std::size_t w = 0;
    for (Collider2D* c : s.colliders)
      if (c) {
        c->listIndex_ = static_cast<std::uint32_t>(w);
        s.colliders[w++] = c;
      }
    s.colliders.resize(w);
    s.colliderHoles = 0;
  }
  if (s.refilterAll) {
    s.refilterAll = false;
    for (Collider2D* c : s.colliders)
      if (c->fixture_) {
        c->fixture_->Refilter();
        b2Body* b = c->fixture_->GetBody();
        if (b->GetType() != b2_staticBody) b->SetAwake(true);
      }
  }
  // Thousands of objects spread over the heap: fetch a few ahead of the one at hand.
  const std::size_t nb = s.bodies.size();
  for (std::size_t i = 0; i < nb; ++i) {
    if (i + 8 < nb) __builtin_prefetch(s.bodies[i + 8]);
    if (i + 4 < nb) __builtin_prefetch(&s.bodies[i + 4]->gameObject().transform());
    if (s.bodies[i]->simulated_) SyncBody(*s.bodies[i]);
  }
  const std::size_t nc = s.colliders.size();
  for (std::size_t i = 0; i < nc; ++i) {
    if (i + 8 < nc) __builtin_prefetch(s.colliders[i + 8]);
    if (i + 4 < nc) __builtin_prefetch(&s.colliders[i + 4]->gameObject().transform());
    SyncCollider(*s.colliders[i]);
  }
}

void PhysicsWorld::WriteBack() {
  const std::vector<Rigidbody2D*>& bodies = s_->bodies;
  const std::size_t n = bodies.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 8 < n && bodies[i + 8]) __builtin_prefetch(bodies[i + 8]);
    if (i + 4 < n && bodies[i + 4] && bodies[i + 4]->body_) __builtin_prefetch(bodies[i + 4]->body_);
    Rigidbody2D* rb = bodies[i];
    if (!rb || !rb->simulated_ || rb->type_ == BodyType2D::Static) continue;
    b2Body* b = rb->body_;
    if (!b->IsAwake()) continue;
    Transform& t = rb->gameObject().transform();
    const bool root = t.parent() == nullptr;
    const b2Vec2& bp = b->GetPosition();
    if (bp.x != rb->writtenPosition_.x || bp.y != rb->writtenPosition_.y) {
      const Vec3 np{bp.x, bp.y, rb->syncedPosition_.z};
      if (root) {
        t.SetLocalPosition(np);
        rb->syncedPosition_ = np;
      } else {
        t.SetPosition(np);
        rb->syncedPosition_ = t.position();
      }
      rb->writtenPosition_ = {bp.x, bp.y};
    }
    if (!rb->fixedRotation_) {
      const float a = b->GetAngle();
      if (a != rb->writtenAngle_) {
        const Quat q = FromBodyAngle(a, rb->bodyFlipped_);
        if (root) {
          t.SetLocalRotation(q);
          rb->syncedRotation_ = q;
        } else {
          t.SetRotation(q);
          rb->syncedRotation_ = t.rotation();
        }
        rb->bodyAngle_ = a;
        rb->writtenAngle_ = a;
      }
    }
  }
}

void PhysicsWorld::RunOwnOverlapTests() {
  State& s = *s_;
  s.query = State::Query::Own;
  for (Rigidbody2D* rb : s.bodies) {
    if (!rb || !rb->simulated_ || rb->type_ == BodyType2D::Dynamic) continue;
    for (Collider2D* c : rb->colliders_) {
      if (!c->fixture_) continue;
      s.queryFixture = c->fixture_;
      s.querySlot = c->slot_;
      s.world.QueryAABB(&s, c->fixture_->GetAABB(0));
    }
  }
  s.queryFixture = nullptr;
  for (std::uint32_t idx : s.ownPrev)
    if (s.table[idx].used && s.table[idx].ownStep != s.step) s.MarkDirty(idx);
  std::swap(s.ownPrev, s.ownCur);
  s.ownCur.clear();
}

void PhysicsWorld::Collect() {
  State& s = *s_;
  for (const State::Recorded& r : s.recorded) {
    std::uint32_t idx = s.table.Find(r.s1, r.s2);
    if (r.delta > 0) {
      if (idx == ContactTable::kNone) idx = s.PairFor(r.s1, r.s2);
      ContactPair& p = s.table[idx];
      ++p.touching;
      if (r.solid) {
        const bool flipped = p.a != r.s1;
        p.normal = flipped ? Vec2{-r.normal.x, -r.normal.y} : r.normal;
        p.point = r.point;
        p.velocityA = flipped ? r.v2 : r.v1;
        p.velocityB = flipped ? r.v1 : r.v2;
      }
    } else {
      if (idx == ContactTable::kNone) continue;
      --s.table[idx].touching;
    }
    s.MarkDirty(idx);
  }
  s.recorded.clear();

  RunOwnOverlapTests();

  if (s.kindChanged) {
    s.kindChanged = false;
    for (std::uint32_t i = 0; i < s.table.capacity(); ++i)
      if (s.table[i].used && s.table[i].inTable) s.MarkDirty(i);
  }

  for (std::uint32_t idx : s.dirty) Evaluate(idx);
  s.dirty.clear();
}

void PhysicsWorld::Evaluate(std::uint32_t idx) {
  State& s = *s_;
  ContactPair& p = s.table[idx];
  const bool now = p.touching > 0 || p.ownStep == s.step;
  const bool trigger = s.slots[p.a].trigger || s.slots[p.b].trigger;
  if (p.inTable && (!now || trigger != p.trigger)) {
    if (p.trigger) {
      s.exits.push_back({idx, p.a, p.b, p.orderA, p.orderB, false, p.notifiedA, p.notifiedB});
      ++s.slots[p.a].refs;  // the stand-in of a destroyed side must last until its exit
      ++s.slots[p.b].refs;
      s.table.RemoveStay(idx);
    }
    p.inTable = false;
    p.notifiedA = p.notifiedB = false;
    --s.inTable;
  }
  if (now && !p.inTable) {
    p.inTable = true;
    p.trigger = trigger;
    p.enteredStep = s.step;
    ++s.inTable;
    if (trigger) {
      s.enters.push_back({idx, p.a, p.b, p.orderA, p.orderB, false, false, false});
      s.table.InsertStay(idx);
    } else {
      auto dynamicSide = [&s](std::uint32_t slot) {
        const Collider2D* c = s.slots[slot].collider;
        return c && c->rigidbody_ && c->rigidbody_->type_ == BodyType2D::Dynamic;
      };
      // Two bodies that neither fall nor get pushed do not collide; their pair is only
      // kept so that it goes on silently if one of them turns dynamic.
      if (dynamicSide(p.a) || dynamicSide(p.b))
        s.enters.push_back({idx, p.a, p.b, p.orderA, p.orderB, true, false, false});
    }
  }
  if (!p.inTable && p.touching <= 0 && p.ownStep != s.step) s.ReleasePair(idx);
}

void PhysicsWorld::Dispatch() {
  State& s = *s_;
  if (s.enters.empty() && s.exits.empty() && s.table.stays().empty()) return;
  auto byOrder = [](const State::Pending& x, const State::Pending& y) {
    return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
  };
  std::sort(s.enters.begin(), s.enters.end(), byOrder);
  std::sort(s.exits.begin(), s.exits.end(), byOrder);

  for (const State::Pending& e : s.enters) {
    if (!e.collision) {
      if (s.Alive(e.b) && s.Deliver(e.a, e.b, Hook::Enter)) s.table[e.pair].notifiedA = true;
      if (s.Alive(e.a) && s.Deliver(e.b, e.a, Hook::Enter)) s.table[e.pair].notifiedB = true;
      continue;
    }
    const ContactPair p = s.table[e.pair];
    Collision2D toA;
    toA.normal = {-p.normal.x, -p.normal.y};
    toA.point = p.point;
    toA.relativeVelocity = p.velocityB - p.velocityA;
    Collision2D toB;
    toB.normal = p.normal;
    toB.point = p.point;
    toB.relativeVelocity = p.velocityA - p.velocityB;
    if (s.Alive(e.b)) s.Deliver(e.a, e.b, Hook::Collision, &toA);
    if (s.Alive(e.a)) s.Deliver(e.b, e.a, Hook::Collision, &toB);
  }

  // Nothing below changes the table: callbacks only record for the next step.
  const std::vector<std::uint32_t>& stays = s.table.stays();
  for (std::size_t i = 0; i < stays.size(); ++i) {
    const ContactPair& p = s.table[stays[i]];
    if (p.enteredStep == s.step) continue;  // its enter was this step
    const std::uint32_t a = p.a, b = p.b;
    const bool na = p.notifiedA, nb = p.notifiedB;
    if (na && s.Alive(a) && s.Alive(b)) s.Deliver(a, b, Hook::Stay);
    if (nb && s.Alive(b) && s.Alive(a)) s.Deliver(b, a, Hook::Stay);
  }

  for (const State::Pending& e : s.exits) {
    if (e.notifyA) s.Deliver(e.a, e.b, Hook::Exit);
    if (e.notifyB) s.Deliver(e.b, e.a, Hook::Exit);
  }
  for (const State::Pending& e : s.exits) {
    s.Unref(e.a);
    s.Unref(e.b);
  }
  s.enters.clear();
  s.exits.clear();
}

}  // namespace engine
