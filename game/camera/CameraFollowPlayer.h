#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/InterpolatedFollower.h"
#include "game/camera/MainCamera.h"

namespace engine {
class GameObject;
}

/// On the main camera: fixes the 19:11 view, publishes its width, follows the player's
/// x inside the map bounds after all updates, and moves the two background layers at
/// parallax speeds. The camera and its layers are drawn between physics steps like the
/// player they follow, so scrolling is as smooth as his run; a jump that snaps the layers
/// (or a teleport of the player) is drawn at once.
class CameraFollowPlayer : public engine::Component {
 public:
  engine::Handle<engine::GameObject> followedObject;
  engine::Handle<engine::GameObject> background1;
  engine::Handle<engine::GameObject> background2;
  float foregroundSpeed = 0.5f;
  float backgroundSpeed = 0.9f;
  bool followObject = false;
  float moveWhenDistance = 5;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  float screenWidth() const { return screenWidth_; }

 private:
  float screenWidth_ = 0;
  float lastXPos_ = 0;
  float aspect_ = kLevelAspect;
  float orthographicSize_ = 0;
  // The camera's, background1's and background2's.
  engine::Handle<engine::InterpolatedFollower> smooth_[3];
};
