#include "game/enemies/EnemyTemplates.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyBosses.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/EnemyLandTemplates.h"
#include "game/enemies/EnemyTriggerController.h"
#include "game/enemies/MovingEnemyTemplates.h"
#include "game/level/PhysicsLayers.h"
#include "game/level/TemplateParts.h"
#include "game/state/Tags.h"

using engine::BoxCollider2D;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr int kEnemySortingOrder = 10;

std::vector<engine::Sprite> Frames(engine::SpriteLibrary& lib, const std::string& folder, const char* set, int count) {
  return EnemyFrames(lib, folder, set, count);
}

}  // namespace

const std::vector<std::string>& EnemyTemplateNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"Worm",   "Tamrel", "Crab",         "Hedgehog", "Snail",    "Turtle",
                                  "Snowman", "Cactus", "Frog",         "Spider",   "Bird",     "VerticalBird",
                                  "Bee",     "Chain",  "ChainLong",    "Fireball", "Saw",      "FlyingFish",
                                  "FallingBlock", "SeaBomb", "SeaFish", "Octopus", "Ghost", "Stone"};
    for (int i = 1; i <= 8; ++i) n.push_back("Boss" + std::to_string(i));
    return n;
  }();
  return names;
}

std::vector<engine::Sprite> EnemyFrames(engine::SpriteLibrary& lib, const std::string& folder, const char* set, int count) {
  std::vector<engine::Sprite> out;
  for (int i = 0; i < count; ++i) out.push_back(lib.Get("sprites/enemies/" + folder + "/" + set + "_" + std::to_string(i)));
  return out;
}

float EnemyPivotHeight(float boxHeight) { return boxHeight - (boxHeight / 2 < 0.5f ? boxHeight / 2 : 0.5f); }

GameObject& BuildEnemy(GameObject& go, const std::string& art, const char* firstFrame, Vec2 box, bool flying) {
  ApplyLayerCollisions(go.scene());
  go.SetTag(Tags::Enemy);
  go.SetLayer(layers::Enemy);
  float pivot = EnemyPivotHeight(box.y);
  auto& rb = go.AddComponent<engine::Rigidbody2D>();
  rb.SetFixedRotation(true);
  if (flying) rb.SetBodyType(engine::BodyType2D::Kinematic);
  auto& body = go.AddComponent<BoxCollider2D>(box, Vec2{0, box.y / 2 - pivot});
  body.SetFriction(0);  // walkers keep the speed they are given
  auto& base = go.AddComponent<EnemyControllerBase>();
  base.isKinematic = flying;
  // Walkers stand on the floor of the tile they are drawn in; fliers fill it.
  base.adjustYPos = flying ? pivot - box.y / 2 - 0.5f : pivot - 1;

  AddSprite(go, art + "/" + firstFrame, {0, -pivot}, kEnemySortingOrder);
  // The art faces right and the enemy rules assume it faces left: mirror it once here.
  if (GameObject* sprite = go.FindChild(ObjectNames::Sprite)) sprite->transform().SetLocalRotation(engine::Quat{0, 1, 0, 0});

  // Shown, scaled up to 4, while a flame hit burns the enemy: the picture sits on a child
  // a quarter of that size, so it covers the enemy then.
  GameObject& flamed = go.scene().CreateObject("Flamed", &go.transform());
  flamed.transform().SetLocalPosition({0, box.y / 2 - pivot, 0});
  flamed.transform().SetLocalScale({0, 0, 0});
  GameObject& flame = go.scene().CreateObject("Flame", &flamed.transform());
  flame.transform().SetLocalScale({0.25f, 0.25f, 1});
  flame.AddComponent<engine::SpriteRenderer>("sprites/projectiles/flame/burst_0").sortingOrder = kEnemySortingOrder + 1;

  GameObject& sensor = go.scene().CreateObject("EnemyTrigger", &go.transform());
  sensor.SetLayer(layers::EnemySensor);
  sensor.AddComponent<BoxCollider2D>(box, Vec2{}, true);
  sensor.AddComponent<EnemyTriggerController>().enemy = &go;
  return go;
}

EnemyControllerBase& BuildCentredEnemy(GameObject& go, const std::string& folder, const char* firstFrame, Vec2 box) {
  BuildEnemy(go, "sprites/enemies/" + folder, firstFrame, box, true);
  go.GetComponent<BoxCollider2D>()->SetOffset({0, 0});
  for (const char* child : {ObjectNames::Sprite, ObjectNames::Flamed})
    if (GameObject* c = go.FindChild(child)) c->transform().SetLocalPosition({0, 0, 0});
  auto& base = *go.GetComponent<EnemyControllerBase>();
  // Where BuildEnemy's layout puts a flier's box centre: half a unit below the point.
  base.adjustYPos = -0.5f;
  return base;
}

namespace {

/// Boss `n` of the game: `art` holds its walk, hit (and crouch) frames.
void BuildBoss(GameObject& go, const std::string& art, int n, int lifes, float speed) {
  constexpr Vec2 kBox{2.6f, 2.8f};
  const bool swoops = n == 6;
  BuildEnemy(go, art, "walk_0", kBox, swoops);
  auto& base = *go.GetComponent<EnemyControllerBase>();
  engine::SpriteLibrary& lib = engine::SpriteLibrary::Of(go.scene().manager());
  base.isBoss = true;
  base.lifes = lifes;
  base.movementVelocity = speed;
  base.walkSprites = {lib.Get(art + "/walk_0"), lib.Get(art + "/walk_1")};
  base.animationSpeed = 0.15f;
  // Two frames, so the death plays frame by frame and the boss stays there (its
  // component still has to end the level).
  base.dieSprites = {lib.Get(art + "/hit_0"), lib.Get(art + "/hit_0")};
  base.dontDestroyWhenDie = true;
  base.animateWhenDecreaseLife = true;
  base.firstBulletKill = false;
  base.flipAfterDieByBullet = false;
  base.collidesWithOtherEnemies = false;
  const engine::AudioSystem* audio = go.scene().manager().context().audio;
  auto clip = [audio](const char* name) { return audio ? audio->FindClip(name) : nullptr; };
  auto& roar = go.AddComponent<engine::AudioSource>();
  roar.clip = clip("bossRoarClip");
  roar.playOnAwake = false;
  go.AddComponent<EnemyBossBase>().isFinalBoss = n == 8;
  if (n == 2) {
    auto& leaper = go.AddComponent<EnemyBoss2>();
    leaper.jumpSprites = {lib.Get(art + "/crouch_0")};
    leaper.jumpClip = clip("bossJumpClip");
    leaper.fightClip = clip("bossFightClip");
    leaper.groundClip = clip("bossGroundClip");
    // Its feet: the boss's pivot is half a tile above them.
    GameObject& feet = go.scene().CreateObject("BossTrigger", &go.transform());
    feet.SetLayer(layers::EnemySensor);
    feet.AddComponent<BoxCollider2D>(Vec2{kBox.x - 0.6f, 0.3f}, Vec2{0, -EnemyPivotHeight(kBox.y) + 0.05f}, true);
    feet.AddComponent<EnemyBossTrigger>().mainEnemy = &go;
  }
  if (swoops) go.AddComponent<EnemyBoss6>().clip = clip("bossSwoopClip");
}

}  // namespace

void RegisterEnemyTemplates(engine::TemplateRegistry& t) {
  // Plain walkers and shells: everything they do is the base's.
  auto walker = [&t](const char* name, const char* folder, Vec2 box, auto tune) {
    t.Register(name, [folder, box, tune](GameObject& go) {
      BuildEnemy(go, std::string("sprites/enemies/") + folder, "walk_0", box, false);
      auto& base = *go.GetComponent<EnemyControllerBase>();
      engine::SpriteLibrary& lib = engine::SpriteLibrary::Of(go.scene().manager());
      base.walkSprites = Frames(lib, folder, "walk", 2);
      base.animationSpeed = 0.15f;
      base.movementVelocity = 1.5f;
      tune(base, lib);
    });
  };
  auto dies = [](const char* folder, const char* set = "die") {
    return [folder, set](EnemyControllerBase& b, engine::SpriteLibrary& lib) { b.dieSprites = Frames(lib, folder, set, 1); };
  };
  walker("Worm", "worm", {0.9f, 0.7f}, dies("worm"));
  walker("Tamrel", "tamrel", {0.9f, 0.9f}, [](EnemyControllerBase& b, engine::SpriteLibrary& lib) {
    b.dieSprites = Frames(lib, "tamrel", "die", 1);
    b.movementVelocity = 2.5f;
  });
  walker("Crab", "crab", {1.0f, 0.7f}, [](EnemyControllerBase& b, engine::SpriteLibrary& lib) {
    b.dieSprites = Frames(lib, "crab", "die", 1);
    b.movementVelocity = 2;
  });
  // Stomping the hedgehog hurts; projectiles and shells still kill it.
  walker("Hedgehog", "hedgehog", {0.9f, 0.8f}, [](EnemyControllerBase& b, engine::SpriteLibrary& lib) {
    b.dieSprites = Frames(lib, "hedgehog", "die", 1);
    b.isKillableByStomp = false;
  });
  // Shells: a stomp takes the second life and stuns them in the shell; kicked, they slide.
  auto shell = [](const char* folder, const char* shellSet) {
    return [folder, shellSet](EnemyControllerBase& b, engine::SpriteLibrary& lib) {
      b.dieSprites = Frames(lib, folder, shellSet, 1);
      b.canSlide = true;
      b.lifes = 2;
      b.pauseEnemyWhenLifesCount = 1;
    };
  };
  walker("Snail", "snail", {0.9f, 0.8f}, [shell](EnemyControllerBase& b, engine::SpriteLibrary& lib) {
    shell("snail", "die")(b, lib);
    b.movementVelocity = 1;  // a snail's pace
  });
  walker("Turtle", "turtle", {0.9f, 1.0f}, shell("turtle", "shell"));

  // The cannon stands still and fires from its frames: idle, then two shot frames every
  // third loop, throwing a snowball left from the second.
  t.Register("Snowman", [](GameObject& go) {
    BuildEnemy(go, "sprites/enemies/snowman", "idle_0", {1.2f, 1.8f}, false);
    auto& base = *go.GetComponent<EnemyControllerBase>();
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Of(go.scene().manager());
    base.walkSprites = Frames(lib, "snowman", "idle", 1);
    base.ShotSprites = Frames(lib, "snowman", "shot", 2);
    base.dieSprites = Frames(lib, "snowman", "die", 1);
    base.movementVelocity = 0;
    base.animationSpeed = 0.4f;
    base.canShot = true;
    base.shotEveryLoopCount = 3;
    base.spawnBulletAtPosition = {-0.5f, -0.86f};  // the cannon's muzzle
    base.BulletPrefab = "SnowBall";
  });

  RegisterHazardTemplates(t);
  RegisterSeaTemplates(t);
  RegisterLandEnemyTemplates(t);

  // Bosses: big, several lives, hurt by stomps and by every shot (each hit makes them
  // blink a while), never by shells; EnemyBossBase makes their fight and death the end of
  // the level. Boss 2 leaps, boss 6 swoops, boss 8 is the last of the game.
  struct BossTune {
    int lifes;
    float speed;
  };
  static constexpr BossTune kBosses[8] = {{3, 2.5f}, {4, 2}, {4, 3}, {5, 3}, {5, 3.5f}, {5, 0}, {6, 3.5f}, {8, 4}};
  for (int n = 1; n <= 8; ++n) {
    std::string name = "Boss" + std::to_string(n);
    std::string art = "sprites/bosses/boss" + std::to_string(n);
    t.Register(name, [art, n](GameObject& go) { BuildBoss(go, art, n, kBosses[n - 1].lifes, kBosses[n - 1].speed); });
  }
}
