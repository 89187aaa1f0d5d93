/*
 * Runs the contact callbacks of a step: enters, then stays, then exits, with enters and exits
 * sorted by the orders of their two colliders. Run walks the queues, Deliver finds the objects to
 * tell on one side of a pair, and CallAll calls their components that override the hook. Callbacks
 * may destroy either collider, so liveness is looked up through the slots again between calls. The
 * enter pass notes which sides were told, and only those sides get stays and exits.
 */
#include "engine/physics/ContactDispatch.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

ContactDispatch::ContactDispatch(Scene& scene, PairTracker& pairs) : scene_(scene), pairs_(pairs) {}

ContactDispatch::~ContactDispatch() = default;

Collider2D& ContactDispatch::Other(std::uint32_t slot) {
  if (Collider2D* c = pairs_.slot(slot).collider) return *c;
  if (!ghost_ || ghost_->isDestroyPending() || !ghost_->GetComponent<BoxCollider2D>()) {
    GameObject& g = scene_.CreateObject("destroyed collider");
    g.SetActive(false);  // never awoken: not part of any world
    ghostBox_ = &g.AddComponent<BoxCollider2D>();
    ghost_ = scene_.Release(g);
    ghostSlot_ = PairTracker::kNoSlot;
  }
  if (ghostSlot_ != slot) {
    const PairTracker::Slot& sl = pairs_.slot(slot);
    ghost_->SetName(sl.name);
    ghost_->SetTag(sl.tag);
    ghost_->SetLayer(sl.layer);
    Transform& t = ghost_->transform();
    t.SetLocalPosition(sl.position);
    t.SetLocalRotation(sl.rotation);
    t.SetLocalScale(sl.scale);
    ghostBox_->SetSize(sl.size);
    ghostBox_->SetOffset(sl.offset);
    ghostBox_->SetTrigger(sl.trigger);
    ghostSlot_ = slot;
  }
  return *ghostBox_;
}

std::uint8_t ContactDispatch::BitOf(Hook hook) {
  // Indexed by the enum's value, so the entries must stay in the order of Hook.
  static constexpr std::uint8_t kBits[] = {kTriggerEnterHook, kTriggerStayHook, kTriggerExitHook, kCollisionEnterHook};
  return kBits[static_cast<int>(hook)];
}

bool ContactDispatch::Wants(const GameObject& go, std::uint8_t bit) { return (go.componentHooks() & bit) != 0; }

bool ContactDispatch::CallAll(GameObject& go, Hook hook, std::uint32_t side, std::uint32_t other,
                              const Collision2D* base) {
  const std::uint8_t bit = BitOf(hook);
  // Most objects that carry a collider have nothing to say about contacts.
  if (!Wants(go, bit)) return true;
  const auto& comps = go.components();
  // A callback may destroy `go` and its component list with it, so this token is tested before the
  // loop touches `comps` again.
  std::weak_ptr<void> alive = go.AliveToken();
  const std::size_t n = comps.size();  // components added by a callback wait for the next step
  for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
    Component* comp = comps[i].get();
    if (!(comp->overriddenHooks() & bit) || !comp->isActiveAndEnabled()) continue;
    Collider2D& o = Other(other);
    switch (hook) {
      case Hook::Enter: comp->OnTriggerEnter2D(o); break;
      case Hook::Stay: comp->OnTriggerStay2D(o); break;
      case Hook::Exit: comp->OnTriggerExit2D(o); break;
      case Hook::Collision: {
        Collision2D col = *base;
        col.collider = &o;
        col.ownCollider = pairs_.slot(side).collider;
        col.rigidbody = o.attachedRigidbody();
        comp->OnCollisionEnter2D(col);
        break;
      }
    }
    if (alive.expired() || !Alive(side)) return false;
  }
  return true;
}

// False only when this side's collider is already gone. True counts the side as told even if no
// component there overrides the hook, so one that starts listening later still gets stays and the
// exit.
bool ContactDispatch::Deliver(std::uint32_t side, std::uint32_t other, Hook hook, const Collision2D* base) {
  Collider2D* self = pairs_.slot(side).collider;
  if (!self) return false;
  GameObject& own = self->gameObject();
  const PairTracker::Slot& sl = pairs_.slot(side);
  GameObject* bodyObject = sl.bodyObject;
  if (!sl.attached) {
    Rigidbody2D* rb = self->attachedRigidbody();
    bodyObject = rb ? &rb->gameObject() : nullptr;
  }
  const std::uint8_t bit = BitOf(hook);
  if (bodyObject == &own || (bodyObject && !Wants(*bodyObject, bit))) bodyObject = nullptr;  // nothing to tell it
  if (!bodyObject && !Wants(own, bit)) return true;
  // Taken before the first calls, since those may destroy the body's object.
  std::weak_ptr<void> bodyAlive = bodyObject ? bodyObject->AliveToken() : std::weak_ptr<void>();
  if (CallAll(own, hook, side, other, base) && bodyObject && !bodyAlive.expired())
    CallAll(*bodyObject, hook, side, other, base);
  return true;
}

void ContactDispatch::Run() {
  std::vector<PairTracker::Pending>& enters = pairs_.enters();
  std::vector<PairTracker::Pending>& exits = pairs_.exits();
  ContactTable& table = pairs_.table();
  if (enters.empty() && exits.empty() && table.stays().empty()) return;
  // Slots of dead colliders stay put until this run ends, but may be reused afterwards.
  ghostSlot_ = PairTracker::kNoSlot;
  auto byOrder = [](const PairTracker::Pending& x, const PairTracker::Pending& y) {
    return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
  };
  std::sort(enters.begin(), enters.end(), byOrder);
  std::sort(exits.begin(), exits.end(), byOrder);

  for (const PairTracker::Pending& e : enters) {
    if (!e.collision) {
      // A side whose partner died earlier in this pass gets no enter. Its flag then stays false,
      // which also holds back its exit.
      if (Alive(e.b) && Deliver(e.a, e.b, Hook::Enter)) table[e.pair].notifiedA = true;
      if (Alive(e.a) && Deliver(e.b, e.a, Hook::Enter)) table[e.pair].notifiedB = true;
      continue;
    }
    const ContactPair p = table[e.pair];
    Collision2D toA;
    // The stored normal points from a to b, so side a needs it negated to have it point towards
    // itself.
    toA.normal = {-p.normal.x, -p.normal.y};
    toA.point = p.point;
    // With A moving at (3, 0) and B at rest, A is told (-3, 0) and B is told (3, 0).
    toA.relativeVelocity = p.velocityB - p.velocityA;
    Collision2D toB;
    toB.normal = p.normal;
    toB.point = p.point;
    toB.relativeVelocity = p.velocityA - p.velocityB;
    if (Alive(e.b)) Deliver(e.a, e.b, Hook::Collision, &toA);
    if (Alive(e.a)) Deliver(e.b, e.a, Hook::Collision, &toB);
  }

  // Nothing below changes the table: callbacks only record for the next step.
  const std::vector<std::uint32_t>& stays = table.stays();
  const std::uint64_t step = pairs_.step();
  for (std::size_t i = 0; i < stays.size(); ++i) {
    const ContactPair& p = table[stays[i]];
    if (p.enteredStep == step) continue;  // its enter was this step
    const std::uint32_t a = p.a, b = p.b;
    const bool na = p.notifiedA, nb = p.notifiedB;
    // Both colliders are checked before each call because the first delivery may destroy either of
    // them.
    if (na && Alive(a) && Alive(b)) Deliver(a, b, Hook::Stay);
    if (nb && Alive(b) && Alive(a)) Deliver(b, a, Hook::Stay);
  }

  for (const PairTracker::Pending& e : exits) {
    if (e.notifyA) Deliver(e.a, e.b, Hook::Exit);
    if (e.notifyB) Deliver(e.b, e.a, Hook::Exit);
  }
  for (const PairTracker::Pending& e : exits) {
    pairs_.Unref(e.a);
    pairs_.Unref(e.b);
  }
  enters.clear();
  exits.clear();
}

}  // namespace engine
