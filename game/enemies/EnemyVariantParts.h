#pragma once
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tween.h"

class EnemyControllerBase;
class GameMusicManager;

/// What the enemy variant components share: their base, the pause, the level camera's
/// height, the strict view test, their sounds and their linear moves.
namespace enemyvariant {

/// The enemy base on the variant's own object (null when the template has none).
EnemyControllerBase* BaseOf(const engine::Component& c);
/// The game is paused (time scale 0): the variants do nothing in such a frame.
bool GamePaused(const engine::Component& c);
/// Half the main camera's view height: the fixed heights that fliers rise to.
float OrthographicSize(const engine::Component& c);
/// |camera x − x| < 0.55 camera widths: strictly inside the base's view test.
bool InViewStrict(const engine::Component& c);
/// The level's music manager, which plays every sound (null without one).
GameMusicManager* Music();
/// The player's x, or nothing when the level has no player.
bool PlayerX(float& x);

/// A linear move of the object's world y to `y` in `time` s after `delay` s; `done`, a
/// member of `c`, is called by name on the object when it arrives.
template <class T, class R>
engine::TweenId MoveY(T& c, float y, float time, float delay, R (T::*done)(), std::string name = {}) {
  engine::TweenParams p;
  p.time = time;
  p.delay = delay;
  p.ease = engine::Ease::Linear;
  p.name = std::move(name);
  p.onComplete = engine::TweenCallback::To(c, done);
  return c.scenes().tweens().MoveY(c.gameObject(), y, std::move(p));
}

}  // namespace enemyvariant
