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
#include "game/enemies/EnemyBee.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyCactus.h"
#include "game/enemies/EnemyCannonBall.h"
#include "game/enemies/EnemyChain.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyFrog.h"
#include "game/enemies/EnemySpider.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/level/PhysicsLayers.h"
#include "game/state/Tags.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr int kVariantSortingOrder = 10;  ///< the enemies' own
/// From one chain link to the next, and from the last to the ball.
constexpr float kLinkSpacing = 0.45f;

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
  BuildCentredEnemy(go, art, frame, {size, size});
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

void BuildSpider(GameObject& go) {
  const Vec2 box{0.9f, 0.8f};
  EnemyControllerBase& base = BuildCentredEnemy(go, "spider", "hang_0", box);
  engine::SpriteLibrary& lib = Library(go);
  base.walkSprites = EnemyFrames(lib, "spider", "hang", 2);
  base.dieSprites = EnemyFrames(lib, "spider", "die", 1);
  base.movementVelocity = 0;  // its own component moves it
  base.animationSpeed = 0.25f;
  base.lifes = 2;  // a stomp takes the first: it drops, and lands where it can be stomped again
  base.fallDownAfterDie = true;
  auto& spider = go.AddComponent<EnemySpider>();
  spider.delay = 1.5f;
  GameObject& web = go.scene().CreateObject("SpiderWeb", &go.transform());
  web.AddComponent<engine::SpriteRenderer>("sprites/enemies/spider/web_0").sortingOrder = kVariantSortingOrder - 1;
  web.AddComponent<EnemySpiderWeb>().mainSpider = &go;
  spider.spiderWeb = &web;
}

/// A flier that bobs on the spot (EnemyBee), flapping.
void BuildBobber(GameObject& go, const char* folder, float distance, float legSeconds) {
  EnemyControllerBase& base = BuildCentredEnemy(go, folder, "fly_0", {0.8f, 0.7f});
  engine::SpriteLibrary& lib = Library(go);
  base.walkSprites = EnemyFrames(lib, folder, "fly", 2);
  base.dieSprites = EnemyFrames(lib, folder, "die", 1);
  base.movementVelocity = 0;
  base.animationSpeed = 0.1f;
  base.fallDownAfterDie = true;
  auto& bee = go.AddComponent<EnemyBee>();
  bee.moveDistance = distance;
  bee.delay = legSeconds;
}

void BuildBird(GameObject& go) {
  EnemyControllerBase& base = BuildCentredEnemy(go, "bird", "fly_0", {0.9f, 0.7f});
  engine::SpriteLibrary& lib = Library(go);
  base.walkSprites = EnemyFrames(lib, "bird", "fly", 2);
  base.dieSprites = EnemyFrames(lib, "bird", "die", 1);
  base.movementVelocity = 2;
  base.animationSpeed = 0.15f;
  base.fallDownAfterDie = true;
  go.AddComponent<EnemyBird>().changeDirectionAfterDistance = 5;
}

/// A spiked ball on a chain of `links` links hanging from an anchor at the object's
/// position; the ball is the hazard, which nothing kills.
void BuildChain(GameObject& go, int links) {
  const Vec2 box{0.8f, 0.8f};
  BuildCentredEnemy(go, "chain", "ball_0", box);
  const float length = kLinkSpacing * static_cast<float>(links + 1);
  go.GetComponent<engine::BoxCollider2D>()->SetOffset({0, -length});
  if (GameObject* ball = go.FindChild(ObjectNames::Sprite)) ball->transform().SetLocalPosition({0, -length, 0});
  if (GameObject* f = go.FindChild(ObjectNames::Flamed)) f->transform().SetLocalPosition({0, -length, 0});
  for (int i = 1; i <= links; ++i) {
    GameObject& link = go.scene().CreateObject("Link", &go.transform());
    link.transform().SetLocalPosition({0, -kLinkSpacing * static_cast<float>(i), 0});
    // Every other link seen edge-on, as a real chain hangs.
    if (i % 2 == 0) link.transform().SetLocalRotation(engine::Quat::Euler(0, 0, 90));
    link.AddComponent<engine::SpriteRenderer>("sprites/enemies/chain/link_0").sortingOrder = kVariantSortingOrder - 1;
  }
  GameObject& anchor = go.scene().CreateObject("Anchor", &go.transform());
  anchor.AddComponent<engine::SpriteRenderer>("sprites/enemies/chain/anchor_0").sortingOrder = kVariantSortingOrder - 2;
  EnemyControllerBase& base = BaseOf(go);
  base.movementVelocity = 0;
  base.isKillable = false;
  base.isKillableByStomp = false;
  base.isKillableByBullet = false;
  base.isKillableWhenPlayerProtectedByStar = false;
  base.collidesWithOtherEnemies = false;
  // The anchor sits in the middle of the tile it is drawn in.
  base.adjustYPos = -0.5f;
  go.AddComponent<EnemyChain>();
}

}  // namespace

void RegisterLandEnemyTemplates(engine::TemplateRegistry& t) {
  t.Register("Cactus", BuildCactus);
  t.Register("Frog", BuildFrog);
  t.Register("Spider", BuildSpider);
  t.Register("Bird", BuildBird);
  // The bee bobs a little and quickly; the vertical bird flies up and down a jump's height.
  t.Register("Bee", [](GameObject& go) { BuildBobber(go, "bee", 1.5f, 1.0f); });
  t.Register("VerticalBird", [](GameObject& go) { BuildBobber(go, "vbird", 4.0f, 2.0f); });
  t.Register("Chain", [](GameObject& go) { BuildChain(go, 3); });
  t.Register("ChainLong", [](GameObject& go) { BuildChain(go, 6); });
  t.Register("SnowBall", [](GameObject& go) { BuildBall(go, "snowman", "ball_0", 0.45f); });
  t.Register("CannonBall", [](GameObject& go) { BuildBall(go, "cannon_ball", "idle_0", 0.7f); });
}
