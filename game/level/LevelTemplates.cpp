#include "game/level/LevelTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/level/TemplateParts.h"
#include "game/objects/BlockComponents.h"
#include "game/objects/PhysicsColliderObject.h"
#include "game/player/PlayerTemplates.h"

using engine::BoxCollider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

namespace {

// Objects placed at a map object's top-left corner cover the tile below and to the right.
constexpr Vec2 kTileCentre{0.5f, -0.5f};

GameObject& Child(GameObject& parent, const char* name, const char* tag = nullptr) {
  GameObject& c = parent.scene().CreateObject(name, &parent.transform());
  if (tag) c.SetTag(tag);
  return c;
}

void Obstacle(GameObject& go) {
  go.SetTag("EnemyObstacle");
  go.AddComponent<BoxCollider2D>(Vec2{1, 1}, Vec2{}, true);
}

void Enemy(engine::TemplateRegistry& t, const char* name, const char* sprite, Vec2 size, float lift,
           bool flying = false) {
  t.Register(name, [sprite, size, lift, flying](GameObject& go) {
    go.SetTag("Enemy");
    auto& rb = go.AddComponent<Rigidbody2D>();
    rb.SetFixedRotation(true);
    if (flying) rb.SetBodyType(engine::BodyType2D::Kinematic);
    go.AddComponent<BoxCollider2D>(size, Vec2{0, size.y / 2});
    auto& base = go.AddComponent<EnemyControllerBase>();
    base.adjustYPos = lift;
    AddSprite(go, sprite, {0, 0}, 10);
  });
}

void Boss(engine::TemplateRegistry& t, int n) {
  std::string name = "Boss" + std::to_string(n);
  std::string sprite = "sprites/bosses/boss" + std::to_string(n) + "/walk_0";
  t.Register(name, [sprite](GameObject& go) {
    go.SetTag("Enemy");
    go.AddComponent<Rigidbody2D>().SetFixedRotation(true);
    go.AddComponent<BoxCollider2D>(Vec2{2.6f, 2.8f}, Vec2{0, 1.4f});
    auto& base = go.AddComponent<EnemyControllerBase>();
    base.isBoss = true;
    base.score = 7000;
    base.isKillableByStomp = false;
    AddSprite(go, sprite, {0, 0}, 10);
  });
}

void Platform(engine::TemplateRegistry& t, const char* name, const char* sprite, float width) {
  t.Register(name, [sprite, width](GameObject& go) {
    go.SetTag("Physics");
    go.AddComponent<Rigidbody2D>().SetBodyType(engine::BodyType2D::Kinematic);
    go.AddComponent<BoxCollider2D>(Vec2{width, 0.5f}, Vec2{width / 2, -0.25f});
    AddSprite(go, sprite, {width / 2, -0.25f}, 5);
  });
}

}  // namespace

void RegisterLevelTemplates(engine::TemplateRegistry& t) {
  t.Register("PhysicsCollider", [](GameObject& go) {
    go.SetTag("Physics");
    go.AddComponent<BoxCollider2D>();
    auto& pc = go.AddComponent<PhysicsColliderObject>();
    GameObject& left = Child(go, "leftEnemyObstacle");
    Obstacle(left);
    GameObject& right = Child(go, "rightEnemyObstacle");
    Obstacle(right);
    pc.leftEnemyObstacle = &left;
    pc.rightEnemyObstacle = &right;
  });
  t.Register("EnemyObstacle", [](GameObject& go) { Obstacle(go); });

  RegisterPlayerTemplates(t);  // "Player", "CameraCollider", "bubble"

  Enemy(t, "Cactus", "sprites/enemies/cactus/walk_0", {0.9f, 1.8f}, 0);
  Enemy(t, "Snowman", "sprites/enemies/snowman/idle_0", {1.2f, 1.8f}, 0);
  Enemy(t, "Worm", "sprites/enemies/worm/walk_0", {0.9f, 0.7f}, 0);
  Enemy(t, "Tamrel", "sprites/enemies/tamrel/walk_0", {0.9f, 0.9f}, 0);
  Enemy(t, "Snail", "sprites/enemies/snail/walk_0", {0.9f, 0.8f}, 0);
  Enemy(t, "Turtle", "sprites/enemies/turtle/walk_0", {0.9f, 1.0f}, 0);
  Enemy(t, "Frog", "sprites/enemies/frog/idle_0", {0.9f, 0.8f}, 0);
  Enemy(t, "Hedgehog", "sprites/enemies/hedgehog/walk_0", {0.9f, 0.8f}, 0);
  Enemy(t, "Spider", "sprites/enemies/spider/hang_0", {0.9f, 0.8f}, 0, true);
  Enemy(t, "Bird", "sprites/enemies/bird/fly_0", {0.9f, 0.7f}, 0, true);
  Enemy(t, "VerticalBird", "sprites/enemies/vbird/fly_0", {0.9f, 0.7f}, 0, true);
  Enemy(t, "Bee", "sprites/enemies/bee/fly_0", {0.8f, 0.7f}, 0, true);
  Enemy(t, "Chain", "sprites/enemies/chain/ball_0", {0.9f, 0.9f}, 0, true);
  Enemy(t, "ChainLong", "sprites/enemies/chain/ball_0", {0.9f, 0.9f}, 0, true);
  Enemy(t, "Fireball", "sprites/enemies/fireball/fly_0", {0.7f, 0.7f}, 0, true);
  Enemy(t, "Saw", "sprites/enemies/saw/spin_0", {1.6f, 1.6f}, 0, true);
  Enemy(t, "FlyingFish", "sprites/enemies/flying_fish/swim_0", {0.9f, 0.7f}, 0, true);
  Enemy(t, "FallingBlock", "sprites/enemies/falling_block/fall_0", {1.8f, 1.8f}, 0, true);
  Enemy(t, "SeaBomb", "sprites/enemies/sea_bomb/idle_0", {0.9f, 0.9f}, 0, true);
  Enemy(t, "SeaFish", "sprites/enemies/sea_fish/swim_0", {0.9f, 0.7f}, 0, true);
  Enemy(t, "Octopus", "sprites/enemies/octopus/sink_0", {0.9f, 1.1f}, 0, true);
  Enemy(t, "Crab", "sprites/enemies/crab/walk_0", {1.0f, 0.7f}, 0);
  for (int n = 1; n <= 8; ++n) Boss(t, n);

  t.Register("BonusBlock", [](GameObject& go) {
    go.SetTag("Physics");
    go.AddComponent<BoxCollider2D>(Vec2{1, 1}, kTileCentre);
    go.AddComponent<Block_Bonus>();
    AddSprite(go, "sprites/objects/question_block/idle_0", kTileCentre, 5);
  });
  t.Register("HiddenBlock", [](GameObject& go) {
    go.SetTag("Bonus_Block_Hidden");
    go.AddComponent<BoxCollider2D>(Vec2{1, 1}, kTileCentre, true);
    go.AddComponent<Block_Bonus_Hidden>();
  });
  t.Register("DestroyBlock", [](GameObject& go) {
    go.SetTag("Physics");
    go.AddComponent<BoxCollider2D>(Vec2{1, 1}, kTileCentre);
    go.AddComponent<DestroyBlock>();
    AddSprite(go, "sprites/objects/brick/normal_0", kTileCentre, 5);
  });
  t.Register("StandBlock", [](GameObject& go) {
    go.SetTag("Physics");
    go.AddComponent<BoxCollider2D>(Vec2{1, 1}, kTileCentre);
    go.AddComponent<Stand_Destroy_Block>();
    AddSprite(go, "sprites/objects/crumble_block/idle_0", kTileCentre, 5);
  });
  t.Register("Coin", [](GameObject& go) {
    go.SetTag("Coin");
    go.AddComponent<BoxCollider2D>(Vec2{0.7f, 0.7f}, kTileCentre, true);
    AddSprite(go, "sprites/objects/coin/spin_0", kTileCentre, 5);
  });
  t.Register("Trampoline", [](GameObject& go) {
    go.AddComponent<BoxCollider2D>(Vec2{1, 0.6f}, Vec2{0.5f, -0.7f}, true);
    AddSprite(go, "sprites/objects/trampoline/idle_0", kTileCentre, 5);
  });
  t.Register("Trap", [](GameObject& go) {
    go.SetTag("Trap");
    go.AddComponent<BoxCollider2D>(Vec2{1, 1}, kTileCentre, true);
  });
  t.Register("Checkpoint", [](GameObject& go) {
    go.SetTag("Checkpoint");
    go.AddComponent<BoxCollider2D>(Vec2{1, 2}, Vec2{0.5f, 0}, true);
    AddSprite(go, "sprites/objects/checkpoint/down_0", Vec2{0.5f, 0}, 5);
  });
  t.Register("BonusEnter", [](GameObject& go) {
    go.SetTag("BonusEnter");
    go.AddComponent<BoxCollider2D>(Vec2{1, 0.5f}, Vec2{1, 0}, true);
  });
  t.Register("BonusExit", [](GameObject& go) {
    go.SetTag("BonusExit");
    go.AddComponent<BoxCollider2D>(Vec2{0.5f, 1}, Vec2{0, -0.5f}, true);
  });
  t.Register("BonusCloudsExit", [](GameObject& go) {
    go.SetTag("BonusCloudsExit");
    go.AddComponent<BoxCollider2D>(Vec2{1, 1}, kTileCentre, true);
  });
  t.Register("LevelFinish", [](GameObject& go) {
    GameObject& flag = Child(go, "FinishFlag", "FinishFlag");
    flag.AddComponent<BoxCollider2D>(Vec2{0.5f, 9}, Vec2{0, -3.0f}, true);
    AddSprite(flag, "sprites/objects/finish/pole_0", Vec2{0, -7.8f}, 4);
    AddSprite(Child(go, "Flag"), "sprites/objects/finish/flag_0", Vec2{0.5f, 0.2f}, 5);
    AddSprite(Child(go, "Castle"), "sprites/objects/finish/castle_0", Vec2{6, -7.8f}, 3);
  });

  Platform(t, "QuadPlatform", "sprites/objects/platform/quad_0", 4);
  Platform(t, "JointPlatform", "sprites/objects/platform/plank_0", 3);
  Platform(t, "ZigZagPlatform", "sprites/objects/platform/plank_0", 3);
  Platform(t, "GravityPlatform", "sprites/objects/platform/plank_0", 3);
  Platform(t, "VerticalPlatform", "sprites/objects/platform/plank_0", 3);
  Platform(t, "VerticalMultiplePlatform", "sprites/objects/platform/small_0", 1);
  t.Register("HorizontalPlatform", [](GameObject& go) {
    go.SetTag("Physics");
    go.AddComponent<Rigidbody2D>().SetBodyType(engine::BodyType2D::Kinematic);
    go.AddComponent<BoxCollider2D>(Vec2{3, 0.5f}, Vec2{1.5f, -0.25f});
    go.AddComponent<MovingPlatformHorizontal>();
    AddSprite(go, "sprites/objects/platform/plank_0", Vec2{1.5f, -0.25f}, 5);
  });
}
