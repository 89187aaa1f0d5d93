/*
 * Holds a tracking entry in the scene manager's MotionSmoothing from OnEnable to OnDisable, and
 * passes leader changes and snaps to it by id.
 */
#include "engine/core/InterpolatedFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {

void InterpolatedFollower::SetLeader(GameObject* leader) {
  if (leader_.get() == leader) return;
  // Stored even while there is no entry, so that OnEnable can hand it over later.
  leader_ = leader;
  if (id_ != MotionSmoothing::kNone) scenes().motion().SetLeader(id_, leader);
}

void InterpolatedFollower::Snap() {
  if (id_ != MotionSmoothing::kNone) scenes().motion().Snap(id_);
}

void InterpolatedFollower::OnEnable() {
  MotionSmoothing& m = scenes().motion();
  if (id_ == MotionSmoothing::kNone) id_ = m.Track(gameObject(), MotionSmoothing::Source::FrameEnd);
  m.SetLeader(id_, leader_.get());
}

void InterpolatedFollower::OnDisable() {
  if (id_ == MotionSmoothing::kNone) return;
  scenes().motion().Untrack(id_);
  id_ = MotionSmoothing::kNone;
}

}  // namespace engine
