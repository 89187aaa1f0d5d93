/*
 * Sets up the view in Awake, links the smoothing followers in Start, and moves the camera and then
 * its layers in LateUpdate. The clamped camera x drives everything: its change since the last
 * frame gives the parallax shift and decides whether to snap.
 */
#include "game/camera/CameraFollowPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/state/GameManager.h"

void CameraFollowPlayer::Awake() {
  auto* cam = gameObject().GetComponent<engine::Camera>();
  orthographicSize_ = cam ? cam->orthographicSize : 5.0f;
  if (cam) {
    float s = orthographicSize_;
    cam->SetOrthographicProjection(-s * aspect_, s * aspect_, -s, s);
  }
  screenWidth_ = aspect_ * orthographicSize_ * 2;
  GameManager& gm = GameManager::Instance();
  gm.cameraWidth = screenWidth_;
  engine::Vec3 p = transform().position();
  // Half a view width puts the left edge of the view at x = 0, matching the map's left bound set
  // below.
  p.x = screenWidth_ / 2;
  transform().SetPosition(p);
  gm.mapBoundsMin = 0;
  lastXPos_ = p.x;
}

namespace {
engine::InterpolatedFollower* SmoothedMotion(engine::GameObject& go) {
  auto* f = go.GetComponent<engine::InterpolatedFollower>();
  return f ? f : &go.AddComponent<engine::InterpolatedFollower>();
}
}  // namespace

void CameraFollowPlayer::Start() {
  smooth_[0] = SmoothedMotion(gameObject());
  engine::GameObject* layers[2] = {background1.get(), background2.get()};
  for (int i = 0; i < 2; ++i)
    if (layers[i]) {
      smooth_[i + 1] = SmoothedMotion(*layers[i]);
      smooth_[i + 1]->SetLeader(&gameObject());
    }
}

void CameraFollowPlayer::LateUpdate() {
  if (time().timeScale == 0 || !followObject) return;
  engine::GameObject* target = followedObject.get();
  if (!target) return;
  GameManager& gm = GameManager::Instance();
  engine::Vec3 p = transform().position();
  // These are limits for the camera's centre: with a view 20 wide and bounds 0 to 100, it stays
  // between 10 and 90.
  float lo = gm.mapBoundsMin + screenWidth_ / 2;
  float hi = gm.mapBoundsMax - screenWidth_ / 2;
  // Clamp as max(min(x, hi), lo): a map or bonus area narrower than the view keeps its
  // left edge in view, so nothing left of the left bound is ever shown.
  p.x = std::max(std::min(target->transform().position().x, hi), lo);
  transform().SetPosition(p);
  float delta = p.x - lastXPos_;
  if (auto* s = smooth_[0].get()) {
    // Set on each followed frame, so a change of followedObject also reaches the smoothing.
    s->SetLeader(target);
    if (std::abs(delta) > moveWhenDistance) s->Snap();  // the layers follow the camera's snap
  }
  for (auto [layer, speed] : {std::pair{background1.get(), backgroundSpeed}, std::pair{background2.get(), foregroundSpeed}}) {
    if (!layer) continue;
    engine::Vec3 lp = layer->transform().position();
    // A layer shifts against the camera's motion: a delta of 0.2 at speed 0.9 moves it by -0.18.
    // Since delta comes from the clamped x, this shift is zero while the camera rests at a bound.
    lp.x = std::abs(delta) > moveWhenDistance ? p.x : lp.x - delta * speed;
    layer->transform().SetPosition(lp);
  }
  lastXPos_ = p.x;
}
