#pragma once
// Private to the physics world: which collider pairs overlap, step by step.
#include <box2d/box2d.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactTable.h"

namespace engine {

class Collider2D;
class GameObject;

/// Tracks the pairs of colliders that overlap: the contacts Box2D begins and ends during
/// a step (only recorded then), and the world's own overlap test for the pairs Box2D
/// leaves out (kinematic and static bodies among themselves). After the step it brings
/// the table up to date and queues the enters and exits to dispatch.
///
/// Colliders are known by slot. A slot outlives its collider while pairs or queued
/// callbacks still name it, keeping what a stand-in needs (name, tag, placement, box).
class PairTracker final : public b2ContactListener, public b2ContactFilter, public b2QueryCallback {
 public:
  static constexpr std::uint32_t kNoSlot = 0xffffffffu;

  struct Slot {
    Collider2D* collider = nullptr;  // null once the collider is gone
    std::uint64_t order = 0;
    std::uint32_t refs = 0;  // pairs and queued callbacks naming the slot
    int layer = 0;
    bool trigger = false;
    bool used = false;
    // Where its contacts go besides its own object, while it is attached to a body.
    bool attached = false;
    GameObject* bodyObject = nullptr;  // the body's object; null for a static collider
    // Left by a destroyed collider.
    std::string name, tag;
    Vec3 position, scale{1, 1, 1};
    Quat rotation;
    Vec2 size{1, 1}, offset;
  };

  /// A callback to run after the step.
  struct Pending {
    std::uint32_t pair;
    std::uint32_t a, b;
    std::uint64_t orderA, orderB;
    bool collision;
    bool notifyA, notifyB;
  };

  /// A fixture of a kinematic or static body for the own overlap test. `changed`: new,
  /// rebuilt or moved since its last test.
  struct OwnCandidate {
    b2Fixture* fixture;
    std::uint32_t slot;
    bool changed;
  };

  PairTracker(b2World& world, const std::uint32_t* layerMasks);

  std::uint32_t AddSlot(Collider2D& c, int layer, bool trigger);
  /// The collider is gone: its slot keeps what partners may still be told about.
  void ColliderGone(std::uint32_t slot, const Collider2D& c);
  Slot& slot(std::uint32_t s) { return slots_[s]; }
  const Slot& slot(std::uint32_t s) const { return slots_[s]; }
  std::size_t slotCount() const { return slots_.size(); }
  void SetLayer(std::uint32_t s, int layer) { slots_[s].layer = layer; }
  void SetAttached(std::uint32_t s, bool attached, GameObject* bodyObject) {
    slots_[s].attached = attached;
    slots_[s].bodyObject = bodyObject;
  }
  /// A fixture was rebuilt with this trigger flag; a change of kind re-evaluates pairs.
  void SetTrigger(std::uint32_t s, bool trigger);
  /// The fixture of a static collider (one without a body) was made, or made again
  /// elsewhere: the next own overlap test looks around where it was and where it is now
  /// instead of testing everything.
  void StaticRebuilt(std::uint32_t s, const b2AABB* before, b2Fixture* now) {
    probes_.push_back({s, before ? *before : b2AABB{}, before != nullptr, now});
  }

  bool AreTouching(std::uint32_t s1, std::uint32_t s2) const;
  std::size_t overlapCount() const { return inTable_; }

  void BeginStep() { ++step_; }
  std::uint64_t step() const { return step_; }
  /// After Box2D's step: the recorded contacts, the own overlap test of `candidates`
  /// (all of them when `testAll`, else only the changed ones, the others keeping their
  /// pairs), then the table and the queues.
  void Collect(const std::vector<OwnCandidate>& candidates, bool testAll);

  ContactTable& table() { return table_; }
  std::vector<Pending>& enters() { return enters_; }
  std::vector<Pending>& exits() { return exits_; }
  void Unref(std::uint32_t slot);

  bool LayersMeet(std::uint32_t s1, std::uint32_t s2) const {
    return ((masks_[slots_[s1].layer] >> slots_[s2].layer) & 1u) != 0;
  }

 private:
  /// A Box2D contact that began (+1) or ended (-1), as recorded during a step.
  struct Recorded {
    std::uint32_t s1, s2;
    int delta;
    bool solid;
    Vec2 normal, point, v1, v2;  // solid begins: normal from s1 towards s2
  };

  // b2ContactListener: only record; nothing may change the world here.
  void BeginContact(b2Contact* c) override { Record(c, +1); }
  void EndContact(b2Contact* c) override { Record(c, -1); }
  void Record(b2Contact* c, int delta);
  // b2ContactFilter: the layer matrix.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  // b2QueryCallback: what may meet the fixture of the own overlap test.
  bool ReportFixture(b2Fixture* f) override;

  void RunOwnOverlapTests(const std::vector<OwnCandidate>& candidates, bool testAll);
  std::uint32_t PairFor(std::uint32_t s1, std::uint32_t s2);
  void ReleasePair(std::uint32_t idx);
  void FreeSlot(std::uint32_t slot);
  void MarkDirty(std::uint32_t idx);
  void MarkOwn(std::uint32_t s1, std::uint32_t s2);
  void Evaluate(std::uint32_t idx);
  bool DynamicSide(std::uint32_t slot) const;

  b2World& world_;
  const std::uint32_t* masks_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint64_t> testedStep_;  // by slot: the last step the own test ran for it

  ContactTable table_;
  std::size_t inTable_ = 0;
  std::vector<Recorded> recorded_;
  std::vector<std::uint32_t> dirty_, ownPrev_, ownCur_;
  std::vector<Pending> enters_, exits_;
  std::uint64_t step_ = 10;  // pairs start with ownStep 0: never "the step before"
  bool kindChanged_ = false;

  /// What the own overlap test keeps of a kinematic or static collider between its
  /// tests: a region its shape stays inside while it turns or moves a little, and the
  /// fixtures of other non-dynamic bodies that could meet it there. The list holds while
  /// the epoch does: it moves on when anything is made, dropped, enabled, refiltered or
  /// teleported while static (the steps that test everything), and when a collider
  /// leaves its region.
  enum class TurnVerdict : std::uint8_t { kUnknown, kDepends, kApart, kOverlap };
  /// Whether a fixture on a body, turned by any angle about the body's origin where it
  /// stands now, stays apart from or overlapping a still shape (as the overlap test
  /// would find at every angle), or whether that depends on the angle.
  static TurnVerdict AnyTurn(const b2Fixture& turning, const b2Fixture& still);
  struct OwnArea {
    b2AABB region;
    bool hasRegion = false;
    std::uint64_t epoch = 0;  // of `near`
    std::vector<std::pair<b2Fixture*, std::uint32_t>> near;
    // By entry of `near` (static colliders only; the others may move): what turning
    // does, found while its body stood at `verdictAt`.
    std::vector<TurnVerdict> verdicts;
    b2Vec2 verdictAt{0, 0};
    bool verdictsValid = false;
  };
  void ListNear(b2Fixture* f, OwnArea& area);
  /// Pairs and lists around the static colliders made again since the last test.
  void RunProbes();
  struct StaticProbe {
    std::uint32_t slot;
    b2AABB before;
    bool hadBefore;
    b2Fixture* now;
  };
  std::vector<StaticProbe> probes_;

  std::vector<OwnArea> ownAreas_;  // by slot
  std::uint64_t ownEpoch_ = 1;
  float widestRegion_ = 0;  // the widest region of a collider on a body so far

  // While ListNear or RunProbes asks Box2D's tree.
  bool probing_ = false;
  std::uint32_t probeSlot_ = kNoSlot;
  b2Fixture* queryFixture_ = nullptr;
  b2AABB queryRegion_, queryReach_;
  std::vector<std::pair<b2Fixture*, std::uint32_t>>* queryNear_ = nullptr;
};

}  // namespace engine
