#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;
struct Time;

/// Smooth motion on screen. Physics moves bodies only when it steps (50 times a second)
/// while frames are drawn at the display's rate, so a body drawn where its last step
/// left it would stand still on some frames and jump on others. Instead, what is drawn
/// for a tracked object is its placement interpolated between its last two physics
/// states by the fraction of a step the clock has gone past the last one: the screen
/// shows the world as it was up to one step ago, moving evenly at any frame rate.
///
/// Contract:
/// - Only drawing sees interpolated placements. They are put in place for the draw and
///   the simulated ones put back right after it (DrawScope); game code, contacts, the
///   physics world and the runner's summary see simulated positions only, and no
///   Transform's version changes, so a run is the same with or without it.
/// - Tracked objects: bodies (Rigidbody2D, unless it opts out) and objects with an
///   InterpolatedFollower (moved by game code after each frame's steps to follow a body:
///   the camera, its parallax layers). Local position and rotation are interpolated, so
///   children move with their tracked parent.
/// - A teleport is drawn at once, with no sliding from the old place: a body whose
///   Transform was set by code (outside the world's step), a follower told to Snap, a
///   follower that moves in a frame without a physics step, and a follower whose
///   leader teleported in the same frame.
/// - Cost: a frame touches only the tracked objects that moved in the last step (and
///   the followers); nothing is allocated once the lists have grown.
class MotionSmoothing {
 public:
  using Id = std::uint32_t;
  static constexpr Id kNone = 0xffffffffu;
  /// When a tracked object's state is taken: by the physics world after each step
  /// (bodies), or at the end of a frame that ran steps (followers).
  enum class Source : std::uint8_t { PhysicsStep, FrameEnd };

  explicit MotionSmoothing(const Time& time) : time_(&time) {}
  MotionSmoothing(const MotionSmoothing&) = delete;
  MotionSmoothing& operator=(const MotionSmoothing&) = delete;

  /// Off: everything is drawn where it is simulated (the bookkeeping goes on, so it can
  /// be turned on again at any time).
  void SetEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

  /// Starts tracking `go` from where it stands. The id is valid until Untrack.
  Id Track(GameObject& go, Source source);
  void Untrack(Id id);
  /// The object a follower follows: when it teleports, the follower is drawn at once too.
  void SetLeader(Id id, GameObject* leader);
  /// Drawn where it stands from this frame on, with no sliding from the old place.
  void Snap(Id id);
  /// True when `id` was teleported (or snapped) in the frame that is running or was last drawn.
  bool TeleportedThisFrame(Id id) const;

  // The physics world's side.
  /// The body's Transform was put somewhere by code: its state starts again from there.
  void Teleported(Id id);
  /// The step wrote the body's Transform: the state before it becomes the previous one.
  void Stepped(Id id);
  /// Code moved the body's Transform from local position `from` during the step, after
  /// the world moved it (a platform carrying what stands on it, from a contact callback):
  /// the shift is part of this step's motion, drawn sliding like the rest of it. A body
  /// put elsewhere since its last state stays a teleport.
  void Carried(Id id, Vec3 from);

  /// After the frame's updates and before it is drawn; `steps`: physics steps it ran.
  void EndFrame(int steps);

  /// How far the game clock is past the last physics step, in steps [0, 1], counting
  /// the part of a tick a windowed run has not yet handed to the game. Drawing only.
  float StepFraction() const;

  /// Puts the interpolated placements in place while it lives (one draw of the frame),
  /// and the simulated ones back when it ends. Nesting does nothing more.
  class DrawScope {
   public:
    explicit DrawScope(MotionSmoothing& m) : m_(m.BeginDraw() ? &m : nullptr) {}
    ~DrawScope() {
      if (m_) m_->EndDraw();
    }
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;

   private:
    MotionSmoothing* m_;
  };

  /// Tracked objects, and of those the ones drawn away from their simulated place now.
  std::size_t trackedCount() const { return entries_.size() - free_.size(); }
  std::size_t movingCount() const { return moving_.size(); }

 private:
  struct Entry {
    Transform* transform = nullptr;  // null: a free slot
    Vec3 prevPosition, currPosition;  // local
    Quat prevRotation, currRotation;  // local
    std::int64_t stepTicks = -1;      // physics clock of the last Stepped
    std::int64_t teleportFrame = -1;  // frame of the last teleport or snap
    std::int64_t resolvedFrame = -1;  // followers: frame their state was last taken
    std::uint32_t movingIndex = kNone;
    std::uint32_t followerIndex = kNone;
    Source source = Source::PhysicsStep;
    bool snapPending = false;
    Handle<GameObject> leader;
    Id leaderId = kNone;  // cached entry of `leader`
    std::uint64_t leaderMissVersion = 0;  // trackVersion_ when `leader` was last not found
  };
  struct Saved {
    Transform* transform;
    Vec3 position;
    Quat rotation;
  };

  bool BeginDraw();
  void EndDraw();
  void SetMoving(Id id, bool moving);
  /// Starts the state again where the Transform stands now (a teleport when it moved).
  void Restart(Entry& e, bool markTeleport);
  bool SimulatedPlaceMoved(const Entry& e) const;
  void TakeFollowerState(Id id, int steps, int depth);
  bool LeaderTeleported(Entry& e, int steps, int depth);

  const Time* time_;
  bool enabled_ = true;
  bool drawing_ = false;
  std::uint64_t trackVersion_ = 1;  // counts Track calls
  std::vector<Entry> entries_;
  std::vector<Id> free_;
  std::vector<Id> moving_;     // prev != curr: drawn between them
  std::vector<Id> followers_;  // Source::FrameEnd entries
  std::vector<Saved> saved_;   // the simulated placements during a draw
};

}  // namespace engine
