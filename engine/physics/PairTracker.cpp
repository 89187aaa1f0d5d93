#include "engine/physics/PairTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

Vec2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }

std::uint32_t SlotOf(const b2Fixture* f) {
  // The user data holds the slot plus one, so that 0 can mean a fixture without a slot: 1 stands
  // for slot 0.
  const std::uintptr_t p = const_cast<b2Fixture*>(f)->GetUserData().pointer;
  return p ? static_cast<std::uint32_t>(p - 1) : PairTracker::kNoSlot;
}

/// Box2D's overlap test (b2TestOverlap: the shapes with their skins are less than
/// 10 b2_epsilon apart), with the same answer found cheaply where it is plain: boxes whose
/// bounds lie apart, and polygons that a face of either clearly separates or that no face
/// separates at all. Only a pair within a skin of touching goes to Box2D's distance test.
bool ShapesOverlap(const b2Fixture& fa, const b2Fixture& fb) {
  // The fixtures' bounds cover their shapes with the skin, where the last step left them.
  constexpr float kSlack = 1e-4f;  // far above Box2D's tolerance, far below any shape
  const b2AABB& a = fa.GetAABB(0);
  const b2AABB& b = fb.GetAABB(0);
  if (b.lowerBound.x > a.upperBound.x + kSlack || b.lowerBound.y > a.upperBound.y + kSlack ||
      a.lowerBound.x > b.upperBound.x + kSlack || a.lowerBound.y > b.upperBound.y + kSlack)
    return false;
  const b2Shape* sa = fa.GetShape();
  const b2Shape* sb = fb.GetShape();
  const b2Transform& xa = fa.GetBody()->GetTransform();
  const b2Transform& xb = fb.GetBody()->GetTransform();
  if (sa->GetType() == b2Shape::e_polygon && sb->GetType() == b2Shape::e_polygon) {
    const auto& pa = static_cast<const b2PolygonShape&>(*sa);
    const auto& pb = static_cast<const b2PolygonShape&>(*sb);
    // The largest gap between the cores along a face normal of either polygon: a lower
    // bound of their distance, and not above zero only when the cores meet.
    auto gap = [](const b2PolygonShape& p, const b2Transform& xp, const b2PolygonShape& q, const b2Transform& xq) {
      const b2Transform x = b2MulT(xp, xq);  // q's frame into p's
      b2Vec2 qv[b2_maxPolygonVertices];
      for (int j = 0; j < q.m_count; ++j) qv[j] = b2Mul(x, q.m_vertices[j]);
      const b2Vec2* n = p.m_normals;
      if (p.m_count == 4 && n[0].x == 0 && n[0].y == -1 && n[1].x == 1 && n[1].y == 0 && n[2].x == 0 && n[2].y == 1 &&
          n[3].x == -1 && n[3].y == 0) {
        // An upright box in its own frame: its faces are its bounds.
        b2Vec2 lo = qv[0], hi = qv[0];
        for (int j = 1; j < q.m_count; ++j) {
          lo = b2Min(lo, qv[j]);
          hi = b2Max(hi, qv[j]);
        }
        return b2Max(b2Max(lo.y - p.m_vertices[2].y, lo.x - p.m_vertices[1].x),
                     b2Max(p.m_vertices[0].y - hi.y, p.m_vertices[3].x - hi.x));
      }
      float most = -b2_maxFloat;
      for (int i = 0; i < p.m_count; ++i) {
        float least = b2_maxFloat;
        for (int j = 0; j < q.m_count; ++j) least = b2Min(least, b2Dot(n[i], qv[j] - p.m_vertices[i]));
        most = b2Max(most, least);
      }
      return most;
    };
    const float skins = pa.m_radius + pb.m_radius;
    const float ga = gap(pa, xa, pb, xb);
    if (ga > skins + kSlack) return false;
    const float g = b2Max(ga, gap(pb, xb, pa, xa));
    if (g > skins + kSlack) return false;
    if (g < -kSlack) return true;
  }
  return b2TestOverlap(sa, 0, sb, 0, xa, xb);
}

/// The distance from point `p` (world) to the core of a polygon fixture.
float DistanceToCore(const b2PolygonShape& poly, const b2Transform& xf, b2Vec2 p) {
  const b2Vec2 q = b2MulT(xf, p);
  bool inside = true;
  for (int i = 0; i < poly.m_count; ++i)
    if (b2Dot(poly.m_normals[i], q - poly.m_vertices[i]) > 0) inside = false;
  if (inside) return 0;
  float best = b2_maxFloat;
  for (int i = 0; i < poly.m_count; ++i) {
    const b2Vec2 a = poly.m_vertices[i];
    const b2Vec2 e = poly.m_vertices[i + 1 < poly.m_count ? i + 1 : 0] - a;
    const float t = b2Clamp(b2Dot(q - a, e) / b2Max(b2Dot(e, e), b2_epsilon), 0.0f, 1.0f);
    best = b2Min(best, b2Distance(q, a + t * e));
  }
  return best;
}

}  // namespace

PairTracker::TurnVerdict PairTracker::AnyTurn(const b2Fixture& turning, const b2Fixture& still) {
  const b2Shape* st = turning.GetShape();
  const b2Shape* ss = still.GetShape();
  if (st->GetType() != b2Shape::e_polygon || ss->GetType() != b2Shape::e_polygon) return TurnVerdict::kDepends;
  const auto& pt = static_cast<const b2PolygonShape&>(*st);
  const auto& ps = static_cast<const b2PolygonShape&>(*ss);
  // The turning core lies within `outer` of its body's origin, and covers the disc of
  // `inner` about it when the origin is inside (body frame: both hold at any angle).
  float outer = 0, inner = b2_maxFloat;
  for (int i = 0; i < pt.m_count; ++i) {
    outer = b2Max(outer, pt.m_vertices[i].Length());
    inner = b2Min(inner, b2Dot(pt.m_normals[i], pt.m_vertices[i]));
  }
  const float d = DistanceToCore(ps, still.GetBody()->GetTransform(), turning.GetBody()->GetPosition());
  constexpr float kMargin = 1e-3f;  // far above rounding, far below any shape
  if (d > outer + pt.m_radius + ps.m_radius + kMargin) return TurnVerdict::kApart;
  if (inner > kMargin && d < inner - kMargin) return TurnVerdict::kOverlap;
  return TurnVerdict::kDepends;
}

PairTracker::PairTracker(b2World& world, const std::uint32_t* layerMasks) : world_(world), masks_(layerMasks) {}

// ---------------------------------------------------------------------------------
// Slots

std::uint32_t PairTracker::AddSlot(Collider2D& c, int layer, bool trigger) {
  std::uint32_t s;
  if (!freeSlots_.empty()) {
    s = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    s = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    testedStep_.push_back(0);
  }
  if (s < ownAreas_.size()) ownAreas_[s] = OwnArea{};
  Slot& sl = slots_[s];
  sl.collider = &c;
  sl.order = c.creationOrder();
  sl.refs = 0;
  sl.layer = layer;
  sl.trigger = trigger;
  sl.used = true;
  return s;
}

// Needs the collider, its object and its Transform still intact, since their state is copied here.
// A slot that is still referenced is freed later, by the Unref that drops its last reference.
void PairTracker::ColliderGone(std::uint32_t s, const Collider2D& c) {
  Slot& sl = slots_[s];
  if (sl.refs == 0) {
    FreeSlot(s);
    return;
  }
  // Partners still to be told: keep what they may look at.
  const GameObject& go = c.gameObject();
  const Transform& t = go.transform();
  sl.name = go.name();
  sl.tag = go.tag();
  sl.position = t.position();
  sl.rotation = t.rotation();
  sl.scale = t.lossyScale();
  sl.size = c.shapeSize();
  sl.offset = c.offset();
  sl.trigger = c.isTrigger();
  sl.collider = nullptr;
}

void PairTracker::FreeSlot(std::uint32_t s) {
  slots_[s] = Slot{};
  freeSlots_.push_back(s);
}

void PairTracker::Unref(std::uint32_t s) {
  Slot& sl = slots_[s];
  // A slot with a live collider stays in use at zero references; ColliderGone frees it when the
  // collider goes.
  if (--sl.refs == 0 && !sl.collider) FreeSlot(s);
}

void PairTracker::SetTrigger(std::uint32_t s, bool trigger) {
  // Pairs that already overlap may now be of the other kind, though no contact begins or ends to
  // mark them dirty.
  if (slots_[s].trigger != trigger) kindChanged_ = true;
  slots_[s].trigger = trigger;
}

bool PairTracker::AreTouching(std::uint32_t s1, std::uint32_t s2) const {
  const std::uint32_t idx = table_.Find(s1, s2);
  return idx != ContactTable::kNone && table_[idx].inTable;
}

// ---------------------------------------------------------------------------------
// Box2D's side: recorded during the step

void PairTracker::Record(b2Contact* c, int delta) {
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
  recorded_.push_back(r);
}

bool PairTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  // Fixtures with a slot are filtered by the layer masks alone; the others get Box2D's default
  // filter.
  const std::uint32_t sa = SlotOf(a), sb = SlotOf(b);
  if (sa == kNoSlot || sb == kNoSlot) return b2ContactFilter::ShouldCollide(a, b);
  return LayersMeet(sa, sb);
}

// ---------------------------------------------------------------------------------
// The own overlap test

bool PairTracker::ReportFixture(b2Fixture* f) {
  b2Body* body = f->GetBody();
  if (body->GetType() == b2_dynamicBody) return true;  // Box2D's own
  const std::uint32_t other = SlotOf(f);
  if (other == kNoSlot) return true;
  // Static colliders have no body object (a static Rigidbody2D has one).
  const bool bodiless = !slots_[other].bodyObject;
  if (probing_) {
    // Around a static collider made again: two static colliders never pair, and the
    // lists of the others may lack it (or name its old fixture).
    if (bodiless) return true;
    if (other < ownAreas_.size()) ownAreas_[other].epoch = 0;
    if (queryFixture_ && LayersMeet(probeSlot_, other) && ShapesOverlap(*queryFixture_, *f)) MarkOwn(probeSlot_, other);
    return true;
  }
  if (body == queryFixture_->GetBody()) return true;
  // A static collider stays where it is for the epoch; one on a body may go anywhere in
  // its own region, which is never wider than the reach beyond this one's.
  if (!b2TestOverlap(f->GetAABB(0), bodiless ? queryRegion_ : queryReach_)) return true;
  queryNear_->push_back({f, other});
  return true;
}

void PairTracker::RunProbes() {
  probing_ = true;
  for (const StaticProbe& p : probes_) {
    testedStep_[p.slot] = step_;
    probeSlot_ = p.slot;
    queryFixture_ = p.now;
    auto around = [&](b2AABB box) {
      box.lowerBound -= b2Vec2(widestRegion_, widestRegion_);
      box.upperBound += b2Vec2(widestRegion_, widestRegion_);
      world_.QueryAABB(this, box);
    };
    if (p.hadBefore && p.now && b2TestOverlap(p.before, p.now->GetAABB(0))) {
      b2AABB both;
      both.Combine(p.before, p.now->GetAABB(0));  // moved a little: one look covers both places
      around(both);
      continue;
    }
    if (p.hadBefore) around(p.before);
    if (p.now) around(p.now->GetAABB(0));
  }
  probes_.clear();
  probing_ = false;
  probeSlot_ = kNoSlot;
  queryFixture_ = nullptr;
}

void PairTracker::ListNear(b2Fixture* f, OwnArea& area) {
  area.near.clear();
  area.verdictsValid = false;
  area.epoch = ownEpoch_;
  queryFixture_ = f;
  queryRegion_ = area.region;
  queryReach_ = area.region;
  queryReach_.lowerBound -= b2Vec2(widestRegion_, widestRegion_);
  queryReach_.upperBound += b2Vec2(widestRegion_, widestRegion_);
  queryNear_ = &area.near;
  world_.QueryAABB(this, queryReach_);
  queryFixture_ = nullptr;
  queryNear_ = nullptr;
}

void PairTracker::RunOwnOverlapTests(const std::vector<OwnCandidate>& candidates, bool testAll) {
  if (testAll) ++ownEpoch_;
  if (ownAreas_.size() < slots_.size()) ownAreas_.resize(slots_.size());
  // The regions first: one left behind changes what every list may hold.
  constexpr float kRoom = 0.25f;  // world units a collider may move before its region is made again
  for (const OwnCandidate& c : candidates) {
    if (!testAll && !c.changed) continue;
    OwnArea& area = ownAreas_[c.slot];
    const b2AABB& box = c.fixture->GetAABB(0);
    const b2AABB& r = area.region;
    if (area.hasRegion && r.lowerBound.x <= box.lowerBound.x && r.lowerBound.y <= box.lowerBound.y &&
        box.upperBound.x <= r.upperBound.x && box.upperBound.y <= r.upperBound.y)
      continue;
    // Wide enough for the shape to turn about the middle of its bounds.
    const b2Vec2 mid = box.GetCenter();
    const float reach = box.GetExtents().Length() + kRoom;
    area.region.lowerBound = mid - b2Vec2(reach, reach);
    area.region.upperBound = mid + b2Vec2(reach, reach);
    area.hasRegion = true;
    widestRegion_ = std::max(widestRegion_, 2 * reach);
    ++ownEpoch_;
  }
  if (testAll) probes_.clear();  // everything is tested anyway
  else RunProbes();
  for (const OwnCandidate& c : candidates) {
    if (!testAll && !c.changed) continue;
    testedStep_[c.slot] = step_;
    OwnArea& area = ownAreas_[c.slot];
    if (area.epoch != ownEpoch_) ListNear(c.fixture, area);
    if (!slots_[c.slot].bodyObject) {
      for (const auto& [f, other] : area.near)
        if (LayersMeet(c.slot, other) && ShapesOverlap(*c.fixture, *f)) MarkOwn(c.slot, other);
      continue;
    }
    // On a body: while it stands where it stood, what only turning cannot change about a
    // static shape near it is known from the first look.
    const b2Vec2& at = c.fixture->GetBody()->GetPosition();
    if (!area.verdictsValid || at.x != area.verdictAt.x || at.y != area.verdictAt.y) {
      area.verdicts.assign(area.near.size(), TurnVerdict::kUnknown);
      area.verdictAt = at;
      area.verdictsValid = true;
    }
    for (std::size_t k = 0; k < area.near.size(); ++k) {
      const auto& [f, other] = area.near[k];
      if (!LayersMeet(c.slot, other)) continue;
      TurnVerdict& v = area.verdicts[k];
      if (v == TurnVerdict::kUnknown) v = slots_[other].bodyObject ? TurnVerdict::kDepends : AnyTurn(*c.fixture, *f);
      if (v == TurnVerdict::kApart) continue;
      if (v == TurnVerdict::kOverlap || ShapesOverlap(*c.fixture, *f)) MarkOwn(c.slot, other);
    }
  }
  for (std::uint32_t idx : ownPrev_) {
    ContactPair& p = table_[idx];
    if (!p.used || p.ownStep == step_) continue;
    // Nothing around the pair changed and neither side was tested: it still overlaps.
    if (!testAll && testedStep_[p.a] != step_ && testedStep_[p.b] != step_) {
      p.ownStep = step_;
      ownCur_.push_back(idx);
      continue;
    }
    MarkDirty(idx);
  }
  std::swap(ownPrev_, ownCur_);
  ownCur_.clear();
}

// ---------------------------------------------------------------------------------
// Pairs

std::uint32_t PairTracker::PairFor(std::uint32_t s1, std::uint32_t s2) {
  std::uint32_t idx = table_.Find(s1, s2);
  if (idx != ContactTable::kNone) return idx;
  idx = table_.Add(s1, s2);
  ContactPair& p = table_[idx];
  // The collider made first becomes `a`, whichever way round the slots were passed. The pair then
  // holds one reference on each slot until ReleasePair.
  const bool firstIsS1 = slots_[s1].order < slots_[s2].order;
  p.a = firstIsS1 ? s1 : s2;
  p.b = firstIsS1 ? s2 : s1;
  p.orderA = slots_[p.a].order;
  p.orderB = slots_[p.b].order;
  ++slots_[s1].refs;
  ++slots_[s2].refs;
  return idx;
}

void PairTracker::ReleasePair(std::uint32_t idx) {
  const std::uint32_t a = table_[idx].a, b = table_[idx].b;
  table_.Remove(idx);
  Unref(a);
  Unref(b);
}

void PairTracker::MarkDirty(std::uint32_t idx) {
  ContactPair& p = table_[idx];
  // A pair may be marked several times in a step, but is queued once; a second Evaluate could read
  // a pair already released.
  if (p.dirtyStep == step_) return;
  p.dirtyStep = step_;
  dirty_.push_back(idx);
}

void PairTracker::MarkOwn(std::uint32_t s1, std::uint32_t s2) {
  const std::uint32_t idx = PairFor(s1, s2);
  ContactPair& p = table_[idx];
  if (p.ownStep == step_) return;
  // Only a new overlap needs evaluating: at step 12, an ownStep of 11 means the overlap goes on,
  // while 0 means it has just begun.
  const bool wasOverlapping = p.ownStep == step_ - 1;
  p.ownStep = step_;
  ownCur_.push_back(idx);
  if (!wasOverlapping) MarkDirty(idx);
}

void PairTracker::Collect(const std::vector<OwnCandidate>& candidates, bool testAll) {
  // Replayed in recorded order so that `touching` ends up as a count. A pair with two touching
  // contacts that loses one stays at 1 and goes on overlapping.
  for (const Recorded& r : recorded_) {
    std::uint32_t idx = table_.Find(r.s1, r.s2);
    if (r.delta > 0) {
      if (idx == ContactTable::kNone) idx = PairFor(r.s1, r.s2);
      ContactPair& p = table_[idx];
      ++p.touching;
      if (r.solid) {
        // Recorded values follow Box2D's fixture order, while the pair follows creation order.
        // When the two differ, the normal is negated and the velocities are swapped.
        const bool flipped = p.a != r.s1;
        p.normal = flipped ? Vec2{-r.normal.x, -r.normal.y} : r.normal;
        p.point = r.point;
        p.velocityA = flipped ? r.v2 : r.v1;
        p.velocityB = flipped ? r.v1 : r.v2;
      }
    } else {
      if (idx == ContactTable::kNone) continue;
      --table_[idx].touching;
    }
    MarkDirty(idx);
  }
  recorded_.clear();

  RunOwnOverlapTests(candidates, testAll);

  if (kindChanged_) {
    kindChanged_ = false;
    for (std::uint32_t i = 0; i < table_.capacity(); ++i)
      if (table_[i].used && table_[i].inTable) MarkDirty(i);
  }

  // Runs after all marking, so each pair is judged on its final state for the step: a contact that
  // both began and ended since the last Collect enters nothing.
  for (std::uint32_t idx : dirty_) Evaluate(idx);
  dirty_.clear();
}

bool PairTracker::DynamicSide(std::uint32_t s) const {
  // A side whose collider is gone counts as not dynamic.
  const Collider2D* c = slots_[s].collider;
  const Rigidbody2D* rb = c ? c->attachedRigidbody() : nullptr;
  return rb && rb->bodyType() == BodyType2D::Dynamic;
}

// Compares the present overlap with what the table says and queues the difference. If the kind
// changed during an overlap, both blocks run: a trigger pair turned solid queues its trigger exit
// and then enters as a solid pair in the same step. Solid pairs leave without a callback.
void PairTracker::Evaluate(std::uint32_t idx) {
  ContactPair& p = table_[idx];
  const bool now = p.touching > 0 || p.ownStep == step_;
  const bool trigger = slots_[p.a].trigger || slots_[p.b].trigger;
  if (p.inTable && (!now || trigger != p.trigger)) {
    if (p.trigger) {
      exits_.push_back({idx, p.a, p.b, p.orderA, p.orderB, false, p.notifiedA, p.notifiedB});
      ++slots_[p.a].refs;  // the stand-in of a destroyed side must last until its exit
      ++slots_[p.b].refs;
      table_.RemoveStay(idx);
    }
    p.inTable = false;
    p.notifiedA = p.notifiedB = false;
    --inTable_;
  }
  if (now && !p.inTable) {
    p.inTable = true;
    p.trigger = trigger;
    p.enteredStep = step_;
    ++inTable_;
    if (trigger) {
      enters_.push_back({idx, p.a, p.b, p.orderA, p.orderB, false, false, false});
      table_.InsertStay(idx);
    } else if (DynamicSide(p.a) || DynamicSide(p.b)) {
      // Two bodies that neither fall nor get pushed do not collide; their pair is only
      // kept so that it goes on silently if one of them turns dynamic.
      enters_.push_back({idx, p.a, p.b, p.orderA, p.orderB, true, false, false});
    }
  }
  // Comes last because it drops the pair's own references; those taken above for a queued exit
  // keep both slots from being freed.
  if (!p.inTable && p.touching <= 0 && p.ownStep != step_) ReleasePair(idx);
}

}  // namespace engine
