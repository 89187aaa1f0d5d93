#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

class EnemyControllerBase;

namespace engine {
class GameObject;
class SpriteLibrary;
class TemplateRegistry;
class Sprite;
}  // namespace engine

/// Registers every enemy template: the walkers and shells configured through the
/// enemy base's fields (worm, snail, turtle, hedgehog, tamrel, crab, the snowman
/// cannon), the kinds that wait for their variant component, and the bosses.
void RegisterEnemyTemplates(engine::TemplateRegistry& templates);

/// The names of the enemy templates, in registration order.
const std::vector<std::string>& EnemyTemplateNames();

/// The frames `set`_0 … `set`_(count−1) of sprites/enemies/`folder`.
std::vector<engine::Sprite> EnemyFrames(engine::SpriteLibrary& lib, const std::string& folder, const char* set, int count);

/// Height of an enemy's position above its feet, for a box `boxHeight` high: the
/// middle of a low enemy, half a unit below the top of a tall one. With the player's
/// width this makes landing on top a stomp and walking into the side a side touch.
float EnemyPivotHeight(float boxHeight);

/// Lays out an enemy on `go`: tag "Enemy", a rigid body (kinematic when `flying`), the
/// box (friction 0) around the pivot, the base component, the mirrored "Sprite" child
/// showing `art`/`firstFrame`, the "Flamed" child (a flame hit's burn, hidden at scale 0)
/// and the "EnemyTrigger" child that hands contacts to the base.
engine::GameObject& BuildEnemy(engine::GameObject& go, const std::string& art, const char* firstFrame,
                               engine::Vec2 box, bool flying);

/// A floating enemy whose picture (art with a centre pivot) is centred on its box: the
/// object's position is the middle of the box, so it turns about its middle, and the
/// level builder puts that middle where it puts the fliers' boxes. `folder` is under
/// sprites/enemies/.
EnemyControllerBase& BuildCentredEnemy(engine::GameObject& go, const std::string& folder, const char* firstFrame,
                                       engine::Vec2 box);
