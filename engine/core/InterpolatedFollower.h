#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/MotionSmoothing.h"

namespace engine {

/// For an object that game code moves after each frame's physics steps to follow one
/// that physics moves (a camera following the player, a parallax layer under that
/// camera): it is drawn between its places at the end of the last two frames that ran a
/// step, like the bodies it follows, so it moves as evenly as they do. A move in a frame
/// without a step, a Snap, or a teleport of the leader is drawn at once.
class InterpolatedFollower final : public Component {
 public:
  /// What it follows (a body, or another follower): when the leader teleports, so does it.
  void SetLeader(GameObject* leader);
  GameObject* leader() const { return leader_.get(); }
  /// Drawn where it stands at the end of this frame, without sliding there.
  void Snap();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Handle<GameObject> leader_;
  MotionSmoothing::Id id_ = MotionSmoothing::kNone;
};

}  // namespace engine
