#include "engine/core/MotionSmoothing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

/// Between two rotations, the short way round.
Quat Nlerp(Quat a, Quat b, float t) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  float s = dot < 0 ? -1.0f : 1.0f;
  Quat q{Lerp(a.x, s * b.x, t), Lerp(a.y, s * b.y, t), Lerp(a.z, s * b.z, t), Lerp(a.w, s * b.w, t)};
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (!(n > 0)) return b;
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace

MotionSmoothing::Id MotionSmoothing::Track(GameObject& go, Source source) {
  Id id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
    entries_[id] = Entry{};
  } else {
    id = static_cast<Id>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[id];
  e.transform = &go.transform();
  e.source = source;
  Restart(e, false);
  if (source == Source::FrameEnd) {
    e.followerIndex = static_cast<std::uint32_t>(followers_.size());
    followers_.push_back(id);
  }
  ++trackVersion_;
  return id;
}

void MotionSmoothing::Untrack(Id id) {
  if (id >= entries_.size() || !entries_[id].transform) return;
  SetMoving(id, false);
  Entry& e = entries_[id];
  if (e.followerIndex != kNone) {
    Id last = followers_.back();
    followers_[e.followerIndex] = last;
    entries_[last].followerIndex = e.followerIndex;
    followers_.pop_back();
  }
  e = Entry{};
  free_.push_back(id);
}

void MotionSmoothing::SetLeader(Id id, GameObject* leader) {
  if (id >= entries_.size() || !entries_[id].transform) return;
  Entry& e = entries_[id];
  if (e.leader.get() == leader) return;
  e.leader = leader;
  e.leaderId = kNone;
  e.leaderMissVersion = 0;
}

void MotionSmoothing::Snap(Id id) {
  if (id >= entries_.size() || !entries_[id].transform) return;
  Entry& e = entries_[id];
  if (e.source == Source::FrameEnd) {
    e.snapPending = true;  // where it stands at the end of the frame
    return;
  }
  Restart(e, true);
}

bool MotionSmoothing::TeleportedThisFrame(Id id) const {
  return id < entries_.size() && entries_[id].transform && entries_[id].teleportFrame == time_->frameCount;
}

void MotionSmoothing::Teleported(Id id) {
  if (id >= entries_.size() || !entries_[id].transform) return;
  Entry& e = entries_[id];
  // A change already seen at the end of a frame, or one that did not move it (a new
  // scale), starts nothing again.
  if (SimulatedPlaceMoved(e)) Restart(e, true);
}

void MotionSmoothing::Stepped(Id id) {
  if (id >= entries_.size() || !entries_[id].transform) return;
  Entry& e = entries_[id];
  const Transform& t = *e.transform;
  e.prevPosition = e.currPosition;
  e.prevRotation = e.currRotation;
  e.currPosition = t.localPosition_;
  e.currRotation = t.localRotation_;
  e.stepTicks = time_->physicsTicks;
  SetMoving(id, !(e.prevPosition == e.currPosition) || !(e.prevRotation == e.currRotation));
}

void MotionSmoothing::Carried(Id id, Vec3 from) {
  if (id >= entries_.size() || !entries_[id].transform) return;
  Entry& e = entries_[id];
  if (!(e.currPosition == from)) return;  // moved by code before: drawn there at once
  if (e.stepTicks != time_->physicsTicks) {
    // The world did not move it in this step: the carry alone is the step's motion.
    e.prevPosition = e.currPosition;
    e.prevRotation = e.currRotation;
    e.stepTicks = time_->physicsTicks;
  }
  e.currPosition = e.transform->localPosition_;
  SetMoving(id, !(e.prevPosition == e.currPosition) || !(e.prevRotation == e.currRotation));
}

void MotionSmoothing::SetMoving(Id id, bool moving) {
  Entry& e = entries_[id];
  if (moving == (e.movingIndex != kNone)) return;
  if (moving) {
    e.movingIndex = static_cast<std::uint32_t>(moving_.size());
    moving_.push_back(id);
    return;
  }
  Id last = moving_.back();
  moving_[e.movingIndex] = last;
  entries_[last].movingIndex = e.movingIndex;
  moving_.pop_back();
  e.movingIndex = kNone;
}

void MotionSmoothing::Restart(Entry& e, bool markTeleport) {
  const Transform& t = *e.transform;
  e.prevPosition = e.currPosition = t.localPosition_;
  e.prevRotation = e.currRotation = t.localRotation_;
  if (markTeleport) e.teleportFrame = time_->frameCount;
  if (e.movingIndex != kNone) SetMoving(static_cast<Id>(&e - entries_.data()), false);
}

bool MotionSmoothing::SimulatedPlaceMoved(const Entry& e) const {
  const Transform& t = *e.transform;
  return !(t.localPosition_ == e.currPosition) || !(t.localRotation_ == e.currRotation);
}

void MotionSmoothing::EndFrame(int steps) {
  // Bodies: moved by code since their last state (drawn at once), or not moved by the
  // last step (at rest: nothing to draw between).
  for (std::size_t i = 0; i < moving_.size();) {
    const Id id = moving_[i];
    Entry& e = entries_[id];
    if (e.source == Source::PhysicsStep) {
      if (SimulatedPlaceMoved(e)) {
        Restart(e, true);
        continue;  // the last one took this place
      }
      if (e.stepTicks != time_->physicsTicks) {
        SetMoving(id, false);
        continue;
      }
    }
    ++i;
  }
  for (std::size_t i = 0; i < followers_.size(); ++i) TakeFollowerState(followers_[i], steps, 0);
}

void MotionSmoothing::TakeFollowerState(Id id, int steps, int depth) {
  Entry& e = entries_[id];
  const std::int64_t frame = time_->frameCount;
  if (e.resolvedFrame == frame) return;
  e.resolvedFrame = frame;
  const bool moved = SimulatedPlaceMoved(e);
  const bool leaderJumped = LeaderTeleported(e, steps, depth);
  if (e.snapPending || (moved && (steps == 0 || leaderJumped))) {
    // Snapped, moved by something other than the physics clock, or after a leader
    // that jumped: drawn where it is.
    e.snapPending = false;
    Restart(e, true);
    return;
  }
  if (steps == 0) return;  // still between the same two states
  const Transform& t = *e.transform;
  if (!moved) {
    e.prevPosition = e.currPosition;
    e.prevRotation = e.currRotation;
    SetMoving(id, false);
    return;
  }
  // Several steps in one frame: the state one step back lies on the way there.
  const float back = steps > 1 ? static_cast<float>(steps - 1) / static_cast<float>(steps) : 0.0f;
  e.prevPosition = back > 0 ? Lerp(e.currPosition, t.localPosition_, back) : e.currPosition;
  e.prevRotation = back > 0 ? Nlerp(e.currRotation, t.localRotation_, back) : e.currRotation;
  e.currPosition = t.localPosition_;
  e.currRotation = t.localRotation_;
  SetMoving(id, true);
}

bool MotionSmoothing::LeaderTeleported(Entry& e, int steps, int depth) {
  GameObject* leader = e.leader.get();
  if (!leader) return false;
  Transform* lt = &leader->transform();
  if (e.leaderId >= entries_.size() || entries_[e.leaderId].transform != lt) {
    // Looked for again only when something new was tracked since the last miss.
    if (e.leaderMissVersion == trackVersion_) return false;
    e.leaderId = kNone;
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].transform == lt) {
        e.leaderId = static_cast<Id>(i);
        break;
      }
    if (e.leaderId == kNone) {
      e.leaderMissVersion = trackVersion_;
      return false;
    }
  }
  const Id lid = e.leaderId;
  Entry& le = entries_[lid];
  if (le.source == Source::FrameEnd) {
    if (depth < 8) TakeFollowerState(lid, steps, depth + 1);
  } else if (SimulatedPlaceMoved(le)) {
    Restart(le, true);  // a body put somewhere by code since its last state
  }
  return entries_[lid].teleportFrame == time_->frameCount;
}

float MotionSmoothing::StepFraction() const {
  const Time& t = *time_;
  const double scale = t.timeScale > 0 ? t.timeScale : 0;
  const double ahead =
      static_cast<double>(t.gameTicks - t.physicsTicks) + t.scaledRemainder + t.tickFraction * scale;
  const double f = ahead / static_cast<double>(Time::kFixedStepTicks);
  return static_cast<float>(std::clamp(f, 0.0, 1.0));
}

bool MotionSmoothing::BeginDraw() {
  if (drawing_ || !enabled_) return false;
  drawing_ = true;
  saved_.clear();
  if (moving_.empty()) return true;
  const float a = StepFraction();
  for (Id id : moving_) {
    Entry& e = entries_[id];
    if (SimulatedPlaceMoved(e)) continue;  // put somewhere since: drawn there
    Transform& t = *e.transform;
    saved_.push_back({&t, t.localPosition_, t.localRotation_});
    t.localPosition_ = Lerp(e.prevPosition, e.currPosition, a);
    if (!(e.prevRotation == e.currRotation)) t.localRotation_ = Nlerp(e.prevRotation, e.currRotation, a);
    t.Invalidate();
  }
  return true;
}

void MotionSmoothing::EndDraw() {
  for (const Saved& s : saved_) {
    s.transform->localPosition_ = s.position;
    s.transform->localRotation_ = s.rotation;
    s.transform->Invalidate();
  }
  saved_.clear();
  drawing_ = false;
}

}  // namespace engine
