#include "engine/physics/BodySync.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics_detail::Angle2D;
using physics_detail::FromBodyAngle;
using physics_detail::IntoBodyFrame;
using physics_detail::IsMirrored;

namespace {

constexpr float kMinHalfExtent = 0.0005f;  // Box2D needs a polygon with some area
constexpr float kSharedSquare = 4;         // world units on a side of a shared static body's square

b2BodyType ToBox2D(BodyType2D t) {
  switch (t) {
    case BodyType2D::Dynamic: return b2_dynamicBody;
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
  }
  // Reached only by a value outside the enum, which is treated as dynamic.
  return b2_dynamicBody;
}

// Layers are compared after clamping, so an object going from layer -1 to layer 0 does not count
// as changed.
int ClampLayer(int layer) {
  return layer < 0 ? 0 : layer >= PhysicsWorld::kLayerCount ? PhysicsWorld::kLayerCount - 1 : layer;
}

/// Where a collider's box sits in the frame of the body that carries it.
struct Placement {
  Vec2 center;
  Vec2 half;
  float angle = 0;
};

// Example: a collider with offset (0.5, 0) and size 1 on an unscaled child at (2, 0), under an
// unrotated body scaled by 2. The walk gives (2.5, 0), the body's scale makes it (5, 0), and the
// half extent is 1.
Placement PlaceCollider(const Transform& o, const Transform& bodyT, Vec2 offset, Vec2 size) {
  Placement pl;
  const Vec3 scale = o.lossyScale();
  if (&o == &bodyT) {
    pl.center = IntoBodyFrame(o.rotation(), Vec3{offset.x * scale.x, offset.y * scale.y, 0});
  } else {
    // The centre in the body object's local space, then through its scale and rotation.
    Vec3 q{offset.x, offset.y, 0};
    // Stops short of the body's own Transform: its position must not enter a body-space centre,
    // and its scale and rotation are applied once, below.
    for (const Transform* t = &o; t && t != &bodyT; t = t->parent())
      q = t->localPosition() + t->localRotation().Rotate(q.Scaled(t->localScale()));
    const Quat br = bodyT.rotation();
    pl.center = IntoBodyFrame(br, q.Scaled(bodyT.lossyScale()));
    const Quat orot = o.rotation();
    if (!(orot == br)) pl.angle = Angle2D(orot) - Angle2D(br);
  }
  // A negative scale would give negative extents, so the sign is dropped: size 2 at scale -1.5
  // gives a half of 1.5. A size of 0 becomes the minimum.
  pl.half = {std::max(std::fabs(size.x * scale.x) * 0.5f, kMinHalfExtent),
             std::max(std::fabs(size.y * scale.y) * 0.5f, kMinHalfExtent)};
  return pl;
}

/// A static collider's box in world space: its own placement moved by its Transform.
Placement PlaceInWorld(const Transform& o, Vec2 offset, Vec2 size) {
  // Passing the object as its own body leaves the angle at 0 and the centre relative to the
  // object, ready for the turn and shift below.
  Placement pl = PlaceCollider(o, o, offset, size);
  const Vec3 p = o.position();
  const float a = Angle2D(o.rotation());
  if (a == 0) {
    pl.center = {p.x + pl.center.x, p.y + pl.center.y};
  } else {
    const float c = std::cos(a), s = std::sin(a);
    // Turn first, then shift: a centre of (1, 0) on an object at (3, 4) turned by 90 degrees lands
    // at (3, 5).
    pl.center = {p.x + c * pl.center.x - s * pl.center.y, p.y + s * pl.center.x + c * pl.center.y};
  }
  pl.angle += a;
  return pl;
}

/// Whether two rotations are both turns about z alone (one differs from the other by a
/// turn in the plane, which a shape in its body's frame does not see).
bool BothAboutZ(const Quat& a, const Quat& b) { return a.x == 0 && a.y == 0 && b.x == 0 && b.y == 0; }

/// Finds a fixture of a dynamic body in a box.
struct DynamicFinder final : b2QueryCallback {
  bool found = false;
  bool ReportFixture(b2Fixture* f) override {
    if (f->GetBody()->GetType() != b2_dynamicBody) return true;
    found = true;
    return false;
  }
};

/// Wakes the bodies whose fixtures overlap a box.
struct Waker final : b2QueryCallback {
  bool ReportFixture(b2Fixture* f) override {
    b2Body* body = f->GetBody();
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    // Returning true lets the query go on to the next fixture.
    return true;
  }
};

}  // namespace

BodySync::BodySync(PhysicsWorld& owner, b2World& world, PairTracker& pairs, MotionSmoothing& motion)
    : owner_(owner), world_(world), pairs_(pairs), motion_(motion) {}

BodySync::~BodySync() {
  // Bodies that outlive the world (moved to another scene) are no longer tracked.
  for (BodyRecord& b : bodies_)
    if (b.motion != MotionSmoothing::kNone) motion_.Untrack(b.motion);
  for (Watch& w : watches_)
    if (w.transform && w.transform->watcher() == this) w.transform->SetWatcher(nullptr, 0);
}

// ---------------------------------------------------------------------------------
// Watched Transforms

std::uint32_t BodySync::WatchOf(Transform& t) {
  if (auto it = watchOf_.find(&t); it != watchOf_.end()) return it->second;
  std::uint32_t key;
  if (!freeWatches_.empty()) {
    key = freeWatches_.back();
    freeWatches_.pop_back();
  } else {
    key = static_cast<std::uint32_t>(watches_.size());
    watches_.emplace_back();
  }
  Watch& w = watches_[key];
  w.transform = &t;
  w.body = kNone;
  w.colliders.clear();
  w.queued = false;
  w.polled = t.watcher() != nullptr;
  if (w.polled) polled_.push_back(key);
  else t.SetWatcher(this, key);
  watchOf_[&t] = key;
  return key;
}

void BodySync::DropWatch(std::uint32_t key) {
  if (key == kNone) return;
  Watch& w = watches_[key];
  if (!w.transform || w.body != kNone || !w.colliders.empty()) return;
  if (w.transform->watcher() == this) w.transform->SetWatcher(nullptr, 0);
  if (w.polled) polled_.erase(std::remove(polled_.begin(), polled_.end(), key), polled_.end());
  watchOf_.erase(w.transform);
  w.transform = nullptr;
  w.polled = false;
  freeWatches_.push_back(key);
}

void BodySync::TransformChanged(std::uint32_t key) {
  Watch& w = watches_[key];
  if (w.queued) return;
  w.queued = true;
  changedWatches_.push_back(key);
}

void BodySync::QueueBody(std::uint32_t id) {
  BodyRecord& b = bodies_[id];
  if (b.queued) return;
  b.queued = true;
  pendingBodies_.push_back(id);
}

void BodySync::QueueCollider(std::uint32_t slot) {
  ColliderRecord& c = colliders_[slot];
  if (c.queued) return;
  c.queued = true;
  pendingColliders_.push_back(slot);
}

// Packs the two square numbers into one key, x in the high half. The point (-1, 5) is in square
// (-1, 1), stored as 0xffffffff and 1; going through uint32 keeps a negative y from spreading its
// sign bits over x. The clamp keeps far positions within int32 before the cast.
b2Body* BodySync::SharedStatic(Vec3 at) {
  auto cell = [](float v) {
    const float c = std::floor(v / kSharedSquare);
    return static_cast<std::int32_t>(std::clamp(c, -1e9f, 1e9f));
  };
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell(at.x))) << 32) |
                            static_cast<std::uint32_t>(cell(at.y));
  b2Body*& body = sharedStatics_[key];
  if (!body) {
    // The body stays at the default origin with no rotation, so its local space is world space.
    // PlaceInWorld depends on this.
    b2BodyDef def;
    def.type = b2_staticBody;
    body = world_.CreateBody(&def);
  }
  return body;
}

void BodySync::WakeAround(const b2Fixture* f) {
  // Fixtures of a disabled body have no broad-phase entry, so there would be no bounding box to
  // query with.
  if (!f || !f->GetBody()->IsEnabled()) return;
  Waker waker;
  world_.QueryAABB(&waker, f->GetAABB(0));
}

// ---------------------------------------------------------------------------------
// Bodies

std::uint32_t BodySync::AddBody(Rigidbody2D& rb) {
  std::uint32_t id;
  if (!freeBodies_.empty()) {
    id = freeBodies_.back();
    freeBodies_.pop_back();
    bodies_[id] = BodyRecord{};
  } else {
    id = static_cast<std::uint32_t>(bodies_.size());
    bodies_.emplace_back();
  }
  BodyRecord& b = bodies_[id];
  Transform& t = rb.transform();
  const Vec3 p = t.position();
  const Quat r = t.rotation();
  const Vec2 v = rb.velocity();  // the settings made before the body exists
  b2BodyDef def;
  def.type = ToBox2D(rb.bodyType());
  def.position.Set(p.x, p.y);
  def.angle = Angle2D(r);
  def.linearVelocity.Set(v.x, v.y);
  def.angularVelocity = rb.angularVelocity() * kPi / 180.0f;
  def.linearDamping = rb.drag();
  def.angularDamping = rb.angularDrag();
  def.gravityScale = rb.gravityScale();
  def.fixedRotation = rb.fixedRotation();
  def.enabled = false;  // OnEnable turns it on
  b.rb = &rb;
  b.transform = &t;
  b.type = rb.bodyType();
  b.fixedRotation = rb.fixedRotation();
  b.body = world_.CreateBody(&def);
  b.syncedPosition = p;
  b.syncedRotation = r;
  b.bodyAngle = def.angle;
  b.bodyFlipped = IsMirrored(r);
  b.writtenPosition = {p.x, p.y};
  b.writtenAngle = def.angle;
  b.seenVersion = t.version();
  b.listIndex = static_cast<std::uint32_t>(bodyOrder_.size());
  bodyOrder_.push_back(id);
  b.watch = WatchOf(t);
  watches_[b.watch].body = id;
  if (rb.interpolation() == RigidbodyInterpolation2D::Interpolate)
    b.motion = motion_.Track(rb.gameObject(), MotionSmoothing::Source::PhysicsStep);
  ApplyMass(b);
  // Colliders below now belong to this body (unless a nearer one holds them).
  MarkSubtreeForAttach(t);
  return id;
}

void BodySync::MarkSubtreeForAttach(Transform& t) {
  for (auto& comp : t.gameObject().components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->physicsLink().world() == &owner_) {
      colliders_[c->physicsLink().id()].needsAttach = true;
      QueueCollider(c->physicsLink().id());
    }
  for (Transform* child : t.children()) MarkSubtreeForAttach(*child);
}

void BodySync::SetBodySimulated(std::uint32_t id, bool on) {
  BodyRecord& b = bodies_[id];
  if (!b.body || b.simulated == on) return;
  b.simulated = on;
  b.body->SetEnabled(on);
  geometryChanged_ = true;
  if (!on) return;
  b.seenVersion = b.transform->version() - 1;  // look at the Transform again
  SyncBody(b);
  for (std::uint32_t c : b.colliders) {
    colliders_[c].rebuild = true;  // paired at the next step's start
    QueueCollider(c);
  }
}

void BodySync::RemoveBody(std::uint32_t id) {
  BodyRecord& b = bodies_[id];
  if (b.body) {
    // Box2D frees the fixtures with the body; the colliders look for a new home.
    for (std::uint32_t slot : b.colliders) {
      ColliderRecord& c = colliders_[slot];
      c.fixture = nullptr;
      c.body = nullptr;
      c.bodyTransform = nullptr;
      c.bodyId = kNone;
      c.rb = nullptr;
      c.needsAttach = true;
      QueueCollider(slot);
      pairs_.SetAttached(slot, false, nullptr);
    }
    world_.DestroyBody(b.body);
    geometryChanged_ = true;
  }
  if (b.listIndex < bodyOrder_.size() && bodyOrder_[b.listIndex] == id) {
    bodyOrder_[b.listIndex] = kNone;
    ++bodyHoles_;
  }
  if (b.motion != MotionSmoothing::kNone) motion_.Untrack(b.motion);
  if (b.watch != kNone) {
    watches_[b.watch].body = kNone;
    DropWatch(b.watch);
  }
  b = BodyRecord{};
  freeBodies_.push_back(id);
}

void BodySync::BodyTypeChanged(std::uint32_t id) {
  BodyRecord& b = bodies_[id];
  if (!b.body) return;
  b.type = b.rb->bodyType();
  b.body->SetType(ToBox2D(b.type));
  ApplyMass(b);
  // Box2D drops the body's contacts and would pair it again only at the end of the
  // next step, one step late; new fixtures are paired at the start of the step.
  for (std::uint32_t c : b.colliders) {
    colliders_[c].rebuild = true;
    QueueCollider(c);
  }
}

void BodySync::Carried(std::uint32_t id, Vec3 from) {
  // A number out of range, kNone included, or a body without interpolation is ignored.
  if (id < bodies_.size() && bodies_[id].motion != MotionSmoothing::kNone) motion_.Carried(bodies_[id].motion, from);
}

void BodySync::InterpolationChanged(std::uint32_t id) {
  BodyRecord& b = bodies_[id];
  if (!b.rb) return;
  const bool want = b.rb->interpolation() == RigidbodyInterpolation2D::Interpolate;
  if (want == (b.motion != MotionSmoothing::kNone)) return;
  if (want) {
    b.motion = motion_.Track(b.rb->gameObject(), MotionSmoothing::Source::PhysicsStep);
  } else {
    motion_.Untrack(b.motion);
    b.motion = MotionSmoothing::kNone;
  }
}

void BodySync::MassChanged(std::uint32_t id) {
  // WriteBack reads this copy to decide whether to write rotations.
  bodies_[id].fixedRotation = bodies_[id].rb->fixedRotation();
  ApplyMass(bodies_[id]);
}

// Box2D gives the inertia about the body's origin, so the part due to the centre's distance is
// taken off before scaling and added back for the new mass. With mass 2, centre (1, 0) and inertia
// 2.5, the central part is 0.5; setting mass 6 scales it by 3 to 1.5, and adding 6 gives 7.5.
void BodySync::ApplyMass(BodyRecord& rec) {
  b2Body* b = rec.body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // Box2D spreads density over the solid shapes; scale its result to the set mass,
  // keeping the centre of mass and the shape of the inertia.
  const float mass = rec.rb->mass();
  // Starts again from the fixtures present now, not from figures set by an earlier call, so the
  // centre of mass follows added and dropped shapes.
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  const float cc = b2Dot(md.center, md.center);
  const float k = mass / md.mass;
  const float centralI = md.I - md.mass * cc;
  md.mass = mass;
  md.I = centralI * k + mass * cc;
  b->SetMassData(&md);
}

void BodySync::SyncBody(BodyRecord& b) {
  Transform& t = *b.transform;
  if (t.version() == b.seenVersion) return;
  b.seenVersion = t.version();
  if (b.motion != MotionSmoothing::kNone) motion_.Teleported(b.motion);
  const Vec3 p = t.position();
  const Quat r = t.rotation();
  if (p == b.syncedPosition && r == b.syncedRotation) return;
  const float angle = r == b.syncedRotation ? b.bodyAngle : Angle2D(r);
  b.body->SetTransform(b2Vec2(p.x, p.y), angle);
  b.syncedPosition = p;
  b.syncedRotation = r;
  b.bodyAngle = angle;
  b.bodyFlipped = IsMirrored(r);
  b.writtenPosition = {p.x, p.y};
  b.writtenAngle = angle;
  if (b.type == BodyType2D::Dynamic || (b.type == BodyType2D::Kinematic && MayMeetDynamic(b))) {
    b.body->SetAwake(true);
  } else if (b.type == BodyType2D::Static) {
    geometryChanged_ = true;
    for (b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) WakeAround(f);
  }
}

bool BodySync::MayMeetDynamic(BodyRecord& rec) {
  b2Body& body = *rec.body;
  if (body.GetContactList() || body.GetJointList()) return true;  // islands run through both
  if (body.GetLinearVelocity().LengthSquared() > 0 || body.GetAngularVelocity() != 0) return true;
  b2AABB box;
  bool any = false;
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    if (any) box.Combine(f->GetAABB(0));
    else box = f->GetAABB(0);
    any = true;
  }
  if (!any) return false;
  // Box2D's tree keeps a still fixture's box at most one extension beyond its shape, and
  // four more before it fits the box again; a contact begins where two tree boxes meet.
  constexpr float kTreeReach = 5 * b2_aabbExtension + 0.01f;
  box.lowerBound -= b2Vec2(kTreeReach, kTreeReach);
  box.upperBound += b2Vec2(kTreeReach, kTreeReach);
  // A box found clear holds while no dynamic body fell asleep and nothing was made,
  // dropped or enabled: an awake dynamic body that comes near makes its contacts itself.
  if (rec.clearEpoch == quietEpoch_ && !geometryChanged_ && rec.clearBox.Contains(box)) return false;
  constexpr float kRoom = 0.5f;  // looked at beyond the need, so that a turning body asks again seldom
  box.lowerBound -= b2Vec2(kRoom, kRoom);
  box.upperBound += b2Vec2(kRoom, kRoom);
  DynamicFinder finder;
  world_.QueryAABB(&finder, box);
  if (finder.found) return true;
  rec.clearBox = box;
  rec.clearEpoch = geometryChanged_ ? 0 : quietEpoch_;
  return false;
}

// ---------------------------------------------------------------------------------
// Colliders

void BodySync::AddCollider(std::uint32_t slot, Collider2D& c) {
  if (slot >= colliders_.size()) colliders_.resize(slot + 1);
  ColliderRecord& r = colliders_[slot];
  r = ColliderRecord{};
  r.collider = &c;
  r.object = &c.gameObject();
  r.layer = ClampLayer(r.object->layer());
  r.watch = WatchOf(c.transform());
  watches_[r.watch].colliders.push_back(slot);
}

void BodySync::ColliderChanged(std::uint32_t slot) {
  colliders_[slot].changed = true;
  QueueCollider(slot);
}

void BodySync::SetColliderInWorld(std::uint32_t slot, bool on) {
  ColliderRecord& c = colliders_[slot];
  if (c.inWorld == on || !c.collider) return;
  c.inWorld = on;
  c.needsAttach = true;
  pairs_.SetAttached(slot, false, nullptr);
  if (on) {
    c.listIndex = static_cast<std::uint32_t>(colliderOrder_.size());
    colliderOrder_.push_back(slot);
    QueueCollider(slot);
    return;
  }
  DropFixture(c);
  DetachFromBody(slot);
  pairs_.SetAttached(slot, false, nullptr);
  c.body = nullptr;
  c.bodyTransform = nullptr;
  c.onShared = false;
  if (c.listIndex < colliderOrder_.size() && colliderOrder_[c.listIndex] == slot) {
    colliderOrder_[c.listIndex] = kNone;
    ++colliderHoles_;
  }
  c.listIndex = kNone;
}

void BodySync::RemoveCollider(std::uint32_t slot) {
  SetColliderInWorld(slot, false);
  if (const std::uint32_t key = colliders_[slot].watch; key != kNone) {
    auto& list = watches_[key].colliders;
    list.erase(std::remove(list.begin(), list.end(), slot), list.end());
    DropWatch(key);
  }
  colliders_[slot] = ColliderRecord{};
}

Rigidbody2D* BodySync::AttachedBody(std::uint32_t slot) const {
  const ColliderRecord& c = colliders_[slot];
  // While an attach is pending, the stored body may be out of date, so the hierarchy is searched
  // instead, without changing the record.
  if (c.needsAttach) return c.collider ? FindBodyFor(*c.collider) : nullptr;
  return c.rb;
}

void BodySync::DropFixture(ColliderRecord& c) {
  if (!c.fixture) return;
  c.fixture->GetBody()->DestroyFixture(c.fixture);
  c.fixture = nullptr;
  geometryChanged_ = true;
  // Losing a shape changes the centre of mass and inertia, so the set mass is applied again to
  // what remains.
  if (c.bodyId != kNone) ApplyMass(bodies_[c.bodyId]);
}

void BodySync::DetachFromBody(std::uint32_t slot) {
  ColliderRecord& c = colliders_[slot];
  if (c.bodyId == kNone) return;
  auto& list = bodies_[c.bodyId].colliders;
  // Keeps the attach order of the remaining slots.
  list.erase(std::remove(list.begin(), list.end(), slot), list.end());
  c.bodyId = kNone;
  c.rb = nullptr;
  c.body = nullptr;
  c.bodyTransform = nullptr;
  pairs_.SetAttached(slot, false, nullptr);
}

// The search starts at the collider's own object, so the nearest body wins. A body that is not
// simulated still counts, which keeps its colliders from turning into static ones.
Rigidbody2D* BodySync::FindBodyFor(const Collider2D& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (Rigidbody2D* rb = t->gameObject().GetComponent<Rigidbody2D>();
        rb && rb->physicsLink().world() == &owner_ && BodyOf(rb->physicsLink().id()))
      return rb;
  return nullptr;
}

void BodySync::Attach(std::uint32_t slot) {
  ColliderRecord& c = colliders_[slot];
  Rigidbody2D* rb = FindBodyFor(*c.collider);
  const std::uint32_t bodyId = rb ? rb->physicsLink().id() : kNone;
  // A collider whose home is unchanged keeps its fixture. One already on a shared body stays there
  // even after moving to another square; its box is given in world units either way.
  const bool placed = rb ? c.bodyId == bodyId : c.onShared;
  if (!placed) {
    DropFixture(c);
    DetachFromBody(slot);
    if (rb) {
      c.onShared = false;
      c.bodyId = bodyId;
      c.rb = rb;
      c.body = bodies_[bodyId].body;
      c.bodyTransform = &rb->transform();
      bodies_[bodyId].colliders.push_back(slot);
    } else {
      c.onShared = true;
      c.body = SharedStatic(c.collider->transform().position());
      c.bodyTransform = nullptr;
    }
  }
  c.needsAttach = false;
  c.parentAtAttach = c.collider->transform().parent();
  pairs_.SetAttached(slot, true, rb ? &rb->gameObject() : nullptr);
}

void BodySync::SyncCollider(std::uint32_t slot) {
  ColliderRecord& c = colliders_[slot];
  const GameObject& go = *c.object;
  const Transform& t = go.transform();
  const int layer = ClampLayer(go.layer());
  // The common case: nothing about it changed since the last step.
  const bool sameSettings = !c.changed && !c.rebuild && !c.needsAttach && c.fixture && layer == c.layer &&
                            t.parent() == c.parentAtAttach;
  if (sameSettings && t.version() == c.seenVersion) return;
  // Next: only its body's own object moved or turned about z (every setting of the
  // component marks it changed, so none needs reading).
  if (sameSettings && !t.parent() && c.bodyTransform == &t && t.localScale() == c.builtScale) {
    const Quat r = t.localRotation();
    if (r == c.builtRotation || BothAboutZ(r, c.builtRotation)) {
      c.seenVersion = t.version();
      c.builtRotation = r;
      return;
    }
  }
  c.seenVersion = t.version();
  c.changed = false;
  const Collider2D& col = *c.collider;
  if (c.needsAttach || t.parent() != c.parentAtAttach) Attach(slot);
  b2Body* body = c.body;
  const bool isStatic = body->GetType() == b2_staticBody;

  if (layer != c.layer) {
    c.layer = layer;
    pairs_.SetLayer(slot, layer);
    if (c.fixture) {
      c.fixture->Refilter();
      geometryChanged_ = true;
      if (!isStatic) body->SetAwake(true);
      else WakeAround(c.fixture);
    }
  }

  const Vec2 size = col.shapeSize();
  const Vec2 offset = col.offset();
  const bool trigger = col.isTrigger();
  const bool settingsSame = c.fixture && !c.rebuild && trigger == c.builtTrigger &&
                            col.friction() == c.builtFriction && col.bounciness() == c.builtBounciness;
  const bool root = t.parent() == nullptr;
  // A root object carrying both the body and the collider, its shape unchanged: a turn
  // about z alone (before and now) leaves the shape where it was in the body's frame.
  if (settingsSame && root && c.bodyTransform == &t && t.localScale() == c.builtScale && offset == c.builtOffset &&
      size == c.builtSize) {
    const Quat r = t.localRotation();
    if (r == c.builtRotation) return;
    if (BothAboutZ(r, c.builtRotation)) {
      c.builtRotation = r;
      return;
    }
  }

  // A shape on an upright child of its body, the child not moved within the body, the
  // body turned about z alone and not rescaled: the shape stays where it was too.
  const Transform* bodyT = c.bodyTransform;
  if (settingsSame && !root && bodyT && t.parent() == bodyT && offset == c.builtOffset && size == c.builtSize &&
      t.localPosition() == c.builtLocalPosition && t.localScale() == c.builtScale &&
      t.localRotation() == c.builtRotation && t.localRotation() == Quat{}) {
    const Quat br = bodyT->rotation();
    if (BothAboutZ(br, c.builtBodyRotation) && bodyT->lossyScale() == c.builtBodyScale) {
      c.builtBodyRotation = br;
      return;
    }
  }

  const Placement pl = c.onShared ? PlaceInWorld(t, offset, size) : PlaceCollider(t, *c.bodyTransform, offset, size);
  c.builtScale = t.localScale();
  c.builtRotation = t.localRotation();
  c.builtOffset = offset;
  c.builtSize = size;
  c.builtLocalPosition = t.localPosition();
  if (bodyT) {
    c.builtBodyRotation = bodyT->rotation();
    c.builtBodyScale = bodyT->lossyScale();
  }
  if (settingsSame && pl.center == c.builtCenter && pl.half == c.builtHalf && pl.angle == c.builtAngle) return;

  b2AABB before;
  const bool hadBefore = c.fixture != nullptr;
  if (c.fixture) {
    before = c.fixture->GetAABB(0);
    body->DestroyFixture(c.fixture);
    c.fixture = nullptr;
  }
  b2PolygonShape shape;
  shape.SetAsBox(pl.half.x, pl.half.y, b2Vec2(pl.center.x, pl.center.y), pl.angle);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = trigger;
  def.density = trigger ? 0.0f : 1.0f;  // the body's mass is set, not summed
  def.friction = col.friction();
  def.restitution = col.bounciness();
  def.userData.pointer = static_cast<std::uintptr_t>(slot) + 1;
  c.fixture = body->CreateFixture(&def);
  // A static collider is looked around by the own overlap test; anything else has
  // every candidate tested.
  if (c.onShared) pairs_.StaticRebuilt(slot, hadBefore ? &before : nullptr, c.fixture);
  else geometryChanged_ = true;
  c.ownTested = false;
  c.builtCenter = pl.center;
  c.builtHalf = pl.half;
  c.builtAngle = pl.angle;
  c.builtTrigger = trigger;
  c.builtFriction = col.friction();
  c.builtBounciness = col.bounciness();
  c.rebuild = false;
  pairs_.SetTrigger(slot, trigger);
  // A sleeping body would not update its new contacts: wake it so that a pair that
  // goes on overlapping is seen again in this very step.
  if (!isStatic) body->SetAwake(true);
  if (c.bodyId != kNone) ApplyMass(bodies_[c.bodyId]);
  if (isStatic) WakeAround(c.fixture);
}

// ---------------------------------------------------------------------------------
// The step

template <class T>
void BodySync::Compact(std::vector<std::uint32_t>& list, std::vector<T>& records) {
  // The write position cannot pass the read position, so one list serves both. [5, kNone, 7]
  // becomes [5, 7], and record 7 gets listIndex 1.
  std::size_t w = 0;
  for (std::uint32_t id : list)
    if (id != kNone) {
      records[id].listIndex = static_cast<std::uint32_t>(w);
      list[w++] = id;
    }
  list.resize(w);
}

void BodySync::Sync() {
  if (bodyHoles_) {
    Compact(bodyOrder_, bodies_);
    bodyHoles_ = 0;
  }
  if (colliderHoles_) {
    Compact(colliderOrder_, colliders_);
    colliderHoles_ = 0;
  }
  if (refilterAll_) {
    refilterAll_ = false;
    geometryChanged_ = true;
    for (std::uint32_t slot : colliderOrder_)
      if (b2Fixture* f = colliders_[slot].fixture) {
        f->Refilter();
        b2Body* b = f->GetBody();
        if (b->GetType() != b2_staticBody) b->SetAwake(true);
      }
  }
  // What changed since the last step, in the order of the lists (Box2D pairs new
  // fixtures in the order they are made).
  for (std::uint32_t key : polled_) TransformChanged(key);
  for (std::uint32_t key : changedWatches_) {
    Watch& w = watches_[key];
    w.queued = false;
    if (!w.transform) continue;
    if (w.body != kNone) QueueBody(w.body);
    for (std::uint32_t slot : w.colliders) QueueCollider(slot);
  }
  changedWatches_.clear();
  if (!pendingBodies_.empty()) {
    std::sort(pendingBodies_.begin(), pendingBodies_.end(),
              [this](std::uint32_t a, std::uint32_t b) { return bodies_[a].listIndex < bodies_[b].listIndex; });
    for (std::uint32_t id : pendingBodies_) {
      BodyRecord& b = bodies_[id];
      if (!b.queued) continue;  // met before in the list, or removed
      b.queued = false;
      if (b.simulated) SyncBody(b);
    }
    pendingBodies_.clear();
  }
  if (!pendingColliders_.empty()) {
    std::sort(pendingColliders_.begin(), pendingColliders_.end(),
              [this](std::uint32_t a, std::uint32_t b) { return colliders_[a].listIndex < colliders_[b].listIndex; });
    // Spread over the heap: fetch a few ahead of the one at hand.
    const std::size_t n = pendingColliders_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (i + 4 < n)
        if (const GameObject* ahead = colliders_[pendingColliders_[i + 4]].object) __builtin_prefetch(&ahead->transform());
      const std::uint32_t slot = pendingColliders_[i];
      ColliderRecord& c = colliders_[slot];
      if (!c.queued) continue;
      c.queued = false;
      if (c.inWorld && c.collider) SyncCollider(slot);
    }
    pendingColliders_.clear();
  }
}

bool BodySync::WriteBack(std::vector<PairTracker::OwnCandidate>& candidates) {
  candidates.clear();
  for (std::uint32_t id : bodyOrder_) {
    BodyRecord& rec = bodies_[id];
    if (!rec.simulated) continue;
    if (rec.type != BodyType2D::Dynamic) AddOwnCandidates(rec, candidates);
    if (rec.type == BodyType2D::Static) continue;
    b2Body* b = rec.body;
    const bool awake = b->IsAwake();
    if (rec.wasAwake && !awake && rec.type == BodyType2D::Dynamic) ++quietEpoch_;
    rec.wasAwake = awake;
    if (!awake) continue;
    Transform& t = *rec.transform;
    const bool root = t.parent() == nullptr;
    const b2Vec2& bp = b->GetPosition();
    bool wrote = false;
    if (bp.x != rec.writtenPosition.x || bp.y != rec.writtenPosition.y) {
      const Vec3 np{bp.x, bp.y, rec.syncedPosition.z};
      if (root) {
        t.SetLocalPosition(np);
        rec.syncedPosition = np;
      } else {
        t.SetPosition(np);
        rec.syncedPosition = t.position();
      }
      rec.writtenPosition = {bp.x, bp.y};
      wrote = true;
    }
    if (!rec.fixedRotation) {
      const float a = b->GetAngle();
      if (a != rec.writtenAngle) {
        const Quat q = FromBodyAngle(a, rec.bodyFlipped);
        if (root) {
          t.SetLocalRotation(q);
          rec.syncedRotation = q;
        } else {
          t.SetRotation(q);
          rec.syncedRotation = t.rotation();
        }
        rec.bodyAngle = a;
        rec.writtenAngle = a;
        wrote = true;
      }
    }
    if (wrote) {
      rec.seenVersion = t.version();  // what the world wrote needs no teleport
      if (rec.motion != MotionSmoothing::kNone) motion_.Stepped(rec.motion);
    }
  }
  const bool all = geometryChanged_;
  if (all) ++quietEpoch_;
  geometryChanged_ = false;
  return all;
}

void BodySync::AddOwnCandidates(const BodyRecord& b, std::vector<PairTracker::OwnCandidate>& out) {
  const b2Vec2& p = b.body->GetPosition();
  const float a = b.body->GetAngle();
  for (std::uint32_t slot : b.colliders) {
    ColliderRecord& c = colliders_[slot];
    if (!c.fixture) continue;
    // The comparison is with the pose at the last listing, not the last step, so a slow drift is
    // noticed too. Listing a fixture counts as testing it, so the caller has to act on the flag
    // now.
    const bool moved = !c.ownTested || p.x != c.testedPosition.x || p.y != c.testedPosition.y || a != c.testedAngle;
    c.ownTested = true;
    c.testedPosition = p;
    c.testedAngle = a;
    out.push_back({c.fixture, slot, moved});
  }
}

}  // namespace engine
