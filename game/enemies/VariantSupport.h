#pragma once
// Small pieces the moving enemy kinds share: the view's height, the strict view test,
// linear moves with a completion by name, and their sounds.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "game/audio/GameMusicManager.h"

namespace engine {
class GameObject;
struct AudioClip;
}  // namespace engine

namespace variant {

/// The level's main camera, looked up once by the component that keeps it.
engine::Handle<engine::GameObject> MainCamera(const engine::Component& c);
/// Half the view's height in world units; 0 without a camera.
float OrthographicSize(const engine::Handle<engine::GameObject>& camera);
/// |camera x − x| < 0.55 camera widths: the strict form of the enemies' view test.
bool InViewStrict(const engine::Handle<engine::GameObject>& camera, float x);
/// Plays one of the music manager's clips, if there is a music manager.
void Play(const engine::AudioClip* GameMusicManager::*clip);
/// The game is paused: the moving kinds do nothing in such a frame.
bool TimeStopped(const engine::Component& c);
/// Moves c's object to world height `y` in `seconds`, linearly, after `delay`; `begins`
/// is called when the delay is over. `name` names the move (for StopByName).
engine::TweenId MoveY(engine::Component& c, float y, float seconds, float delay, engine::TweenCallback done,
                      engine::TweenCallback begins = {}, std::string name = {});
/// Moves c's object to world x `x` in `seconds`, linearly.
engine::TweenId MoveX(engine::Component& c, float x, float seconds, engine::TweenCallback done);

}  // namespace variant
