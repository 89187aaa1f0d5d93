#include "game/enemies/EnemyLandTemplates.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyCactus.h"
#include "game/enemies/EnemyCannonBall.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyFrog.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/level/PhysicsLayers.h"
#include "game/state/Tags.h"

using engine::GameObject;
using engine::Vec2;

namespace {

EnemyControllerBase& BaseOf(GameObject& go) { return *go.GetComponent<EnemyControllerBase>(); }
engine::SpriteLibrary& Library(GameObject& go) { return engine::SpriteLibrary::Of(go.scene().manager()); }

void BuildCactus(GameObject& go) {
  const Vec2 box{0.9f, 1.8f};
  // Drawn bottom up, like the walkers; moved by its own component on a kinematic body.
  BuildEnemy(go, "sprites/enemies/cactus", "walk_0", box, false);
  go.GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Kinematic);
  EnemyControllerBase& base = BaseOf(go);
  engine::SpriteLibrary& lib = Library(go);
  base.isKinematic = true;
  base.walkSprites = EnemyFrames(lib, "cactus", "walk", 2);
  base.dieSprites = EnemyFrames(lib, "cactus", "die", 1);
  base.movementVelocity = 0;  // it sways in place
  base.animationSpeed = 0.3f;
  base.isKillableByStomp = false;  // spines
  base.fallDownAfterDie = true;
  // It waits hidden in the ground under the tile it is drawn in, its top a little below
  // the surface, and comes up to stand on that tile's floor.
  constexpr float kHideDepth = 0.25f;
  base.adjustYPos = EnemyPivotHeight(box.y) - 1 - box.y - kHideDepth;
  // Behind the ground tiles, which hide it while it is down.
  if (GameObject* s = go.FindChild(ObjectNames::Sprite)) s->GetComponent<engine::SpriteRenderer>()->sortingOrder = -1;
  auto& cactus = go.AddComponent<EnemyCactus>();
  cactus.moveYDistance = box.y + kHideDepth;
  cactus.moveTime = 1.0f;
  cactus.moveDelay = 2.0f;
}

/// A ball thrown left by a cannon: an enemy on the projectiles' layer, which walkers
/// and shells ignore; a stomp drops it, a shot pops it.
void BuildBall(GameObject& go, const std::string& art, const char* frame, float size) {
  BuildEnemy(go, art, frame, {size, size}, true);
  go.SetLayer(layers::Projectile);
  EnemyControllerBase& base = BaseOf(go);
  base.collidesWithOtherEnemies = false;
  base.fallDownAfterDie = true;
  base.movementVelocity = 0;
  auto& ball = go.AddComponent<EnemyCannonBall>();
  if (const engine::AudioSystem* audio = go.scene().manager().context().audio) ball.audioClip = audio->Clip("cannonBallClip");
}

void BuildFrog(GameObject& go) {
  const Vec2 box{0.9f, 0.8f};
  BuildEnemy(go, "sprites/enemies/frog", "idle_0", box, false);
  EnemyControllerBase& base = BaseOf(go);
  engine::SpriteLibrary& lib = Library(go);
  base.walkSprites = EnemyFrames(lib, "frog", "idle", 2);
  base.dieSprites = EnemyFrames(lib, "frog", "die", 1);
  base.movementVelocity = 0;  // it sits between leaps
  base.animationSpeed = 0.4f;
  // Leaps of about 2.6 units, 2 high, under the player's own gravity.
  go.GetComponent<engine::Rigidbody2D>()->SetGravityScale(3);
  auto& frog = go.AddComponent<EnemyFrog>();
  frog.xVel = 3.5f;
  frog.yVel = 11;
  frog.jumpSprites = EnemyFrames(lib, "frog", "jump", 2);
  // Its feet: narrower than its box, so a wall meets the box first and turns it.
  GameObject& feet = go.scene().CreateObject("FrogFeet", &go.transform());
  feet.SetLayer(layers::EnemySensor);
  feet.AddComponent<engine::BoxCollider2D>(Vec2{box.x * 0.6f, 0.2f}, Vec2{0, -EnemyPivotHeight(box.y)}, true);
  feet.AddComponent<EnemyFrogTrigger>().mainEnemy = &go;
}

}  // namespace

void RegisterLandEnemyTemplates(engine::TemplateRegistry& t) {
  t.Register("Cactus", BuildCactus);
  t.Register("Frog", BuildFrog);
  t.Register("SnowBall", [](GameObject& go) { BuildBall(go, "sprites/enemies/snowman", "ball_0", 0.45f); });
  t.Register("CannonBall", [](GameObject& go) { BuildBall(go, "sprites/enemies/cannon_ball", "idle_0", 0.7f); });
}
