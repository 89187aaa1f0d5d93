/*
 * Gives moving enemies their view tests, sounds and linear moves as free functions. A component
 * gets the camera handle from MainCamera and passes it to OrthographicSize and InViewStrict, which
 * resolve it on each call and answer 0 or false when it is empty. The moves fill in a TweenParams
 * and leave the running to the scene manager's tweens.
 */
#include "game/enemies/VariantSupport.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/state/GameManager.h"
#include "game/state/Tags.h"

namespace variant {

namespace {
// Measured from the camera's x to one side, so the whole accepted band is 1.1 camera widths.
constexpr float kStrictViewWidths = 0.55f;
}

engine::Handle<engine::GameObject> MainCamera(const engine::Component& c) {
  return c.scenes().FindWithTag(Tags::MainCamera);
}

float OrthographicSize(const engine::Handle<engine::GameObject>& camera) {
  engine::GameObject* go = camera.get();
  auto* cam = go ? go->GetComponent<engine::Camera>() : nullptr;
  return cam ? cam->orthographicSize : 0.0f;
}

bool InViewStrict(const engine::Handle<engine::GameObject>& camera, float x) {
  engine::GameObject* go = camera.get();
  if (!go) return false;
  return std::fabs(go->transform().position().x - x) < kStrictViewWidths * GameManager::Instance().cameraWidth;
}

// The clip is a pointer to member, so a caller can name it without holding a manager; it is read
// only once the manager is known to exist.
void Play(const engine::AudioClip* GameMusicManager::*clip) {
  if (GameMusicManager* m = GameManager::Instance().MusicManager.get()) m->PlayClip(m->*clip);
}

bool TimeStopped(const engine::Component& c) { return c.time().timeScale == 0; }

engine::TweenId MoveY(engine::Component& c, float y, float seconds, float delay, engine::TweenCallback done,
                      engine::TweenCallback begins, std::string name) {
  engine::TweenParams p;
  p.time = seconds;
  p.delay = delay;
  p.ease = engine::Ease::Linear;
  p.onComplete = std::move(done);
  p.onStart = std::move(begins);
  p.name = std::move(name);
  return c.scenes().tweens().MoveY(c.gameObject(), y, std::move(p));
}

engine::TweenId MoveX(engine::Component& c, float x, float seconds, engine::TweenCallback done) {
  engine::TweenParams p;
  p.time = seconds;
  p.ease = engine::Ease::Linear;
  p.onComplete = std::move(done);
  return c.scenes().tweens().MoveX(c.gameObject(), x, std::move(p));
}

}  // namespace variant
