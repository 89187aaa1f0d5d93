#include "game/level/LevelTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/WorldText.h"
#include "game/enemies/EnemyObstacle.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/level/PhysicsLayers.h"
#include "game/level/TemplateParts.h"
#include "game/objects/BlockComponents.h"
#include "game/objects/BlockPrizes.h"
#include "game/objects/LevelFinishFlag.h"
#include "game/objects/PhysicsColliderObject.h"
#include "game/objects/PlatformTemplates.h"
#include "game/objects/Trampoline.h"
#include "game/player/PlayerTemplates.h"
#include "game/state/Tags.h"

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
  go.SetTag(Tags::EnemyObstacle);
  // Kinematic, so two markers that overlap at the join of two ground pieces see each
  // other (two static colliders never meet) and switch each other off.
  go.AddComponent<Rigidbody2D>().SetBodyType(engine::BodyType2D::Kinematic);
  go.AddComponent<BoxCollider2D>(Vec2{1, 1}, Vec2{}, true);
  go.AddComponent<EnemyObstacle>();
}

/// The picture sets a brick's `spriteType` can name.
constexpr int kBrickPictureSets = 4;
/// The crumbling block's frames, from intact to nearly gone.
constexpr int kCrumbleFrames = 4;

/// A bumpable block's solid box and its parts: the moving "child" drawing `sprite`, and
/// the "BlockTrigger" box on its top that the bump switches on. Returns the child.
GameObject& BumpBlockParts(GameObject& go, const char* sprite) {
  go.SetTag(Tags::Physics);
  go.AddComponent<BoxCollider2D>(Vec2{1, 1}, kTileCentre);
  GameObject& child = Child(go, "child");
  AddSprite(child, sprite, kTileCentre, 5);
  GameObject& top = Child(go, "BlockTrigger", Tags::BlockTrigger);
  top.AddComponent<BoxCollider2D>(Vec2{0.9f, 0.4f}, Vec2{0.5f, 0.2f}, true);
  return child;
}

/// The thin trigger under a block that feels the player's head; a little of it lies
/// inside the block, so a head pressed against the block's underside is in it. It
/// reaches `below` under the block.
GameObject& HeadTrigger(GameObject& go, float below = 0.2f) {
  GameObject& t = Child(go, "Trigger");
  constexpr float inside = 0.1f;
  t.AddComponent<BoxCollider2D>(Vec2{0.8f, inside + below}, Vec2{0.5f, -1 + (inside - below) / 2}, true);
  return t;
}

/// What comes out of the blocks.
void RegisterPrizeTemplates(engine::TemplateRegistry& t) {
  t.Register("Coin_Bonus_Block", [](GameObject& go) {
    go.AddComponent<Coin_Bonus_Block>();
    AddSprite(go, "sprites/objects/coin/spin_0", kTileCentre, 4);
    auto& anim = go.AddComponent<engine::Animator>();
    anim.AddState("spin", "sprites/objects/coin/spin_", 4, 0.05f, true);
    anim.target = go.FindChild("Sprite")->GetComponent<engine::SpriteRenderer>();
    anim.Play("spin");
  });
  t.Register("Flower_Bonus_Block", [](GameObject& go) {
    go.SetTag(Tags::Mushroom);
    go.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f}, kTileCentre, true);
    go.AddComponent<Flower_Bonus_Block>();
    AddSprite(go, "sprites/objects/flower/idle_0", kTileCentre, 4);
  });
  // It rises out of the block before it can be taken.
  t.Register("MushroomBonus", [](GameObject& go) {
    ApplyLayerCollisions(go.scene());
    go.SetTag(Tags::Mushroom);
    go.SetLayer(layers::Prize);
    auto& rb = go.AddComponent<Rigidbody2D>();
    rb.SetFixedRotation(true);
    auto& box = go.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f}, Vec2{0.5f, -0.6f});
    box.SetFriction(0);
    auto& m = go.AddComponent<MushroomBonus>();
    AddSprite(go, "sprites/objects/mushroom/idle_0", Vec2{0.5f, -0.6f}, 4);
    GameObject& trigger = Child(go, "MushroomTrigger");  // tagged "Mushroom" once it walks
    trigger.SetLayer(layers::Prize);
    trigger.AddComponent<BoxCollider2D>(Vec2{0.9f, 0.64f}, Vec2{0.5f, -0.6f}, true);
    trigger.AddComponent<Mushroom_Trigger>().parent = &go;
    m.child = &trigger;
  });
  t.Register("Diamond_Bonus_Block", [](GameObject& go) {
    go.SetTag(Tags::Diamond);
    go.AddComponent<BoxCollider2D>(Vec2{0.7f, 0.7f}, kTileCentre, true);
    go.AddComponent<Diamond_Bonus_Block>();
    AddSprite(go, "sprites/objects/diamond/idle_0", kTileCentre, 4);
    auto& anim = go.AddComponent<engine::Animator>();
    anim.AddState("shine", "sprites/objects/diamond/idle_", 2, 0.25f, true);
    anim.target = go.FindChild("Sprite")->GetComponent<engine::SpriteRenderer>();
    anim.Play("shine");
  });
  t.Register("Star_Bonus_Block", [](GameObject& go) {
    go.SetTag(Tags::Shield);
    go.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f}, kTileCentre, true);
    go.AddComponent<Star_Bonus_Block>();
    AddSprite(go, "sprites/objects/star/idle_0", kTileCentre, 4);
    auto& anim = go.AddComponent<engine::Animator>();
    anim.AddState("shine", "sprites/objects/star/idle_", 2, 0.15f, true);
    anim.target = go.FindChild("Sprite")->GetComponent<engine::SpriteRenderer>();
    anim.Play("shine");
  });
  // Two tiles high, the basket at the bottom; the player hangs under it on the ride.
  t.Register("Baloon_Bonus_Block", [](GameObject& go) {
    go.SetTag(Tags::BonusBaloon);
    go.AddComponent<Rigidbody2D>().SetBodyType(engine::BodyType2D::Kinematic);
    auto& box = go.AddComponent<BoxCollider2D>(Vec2{0.9f, 1.4f}, Vec2{0.5f, -0.3f}, true);
    box.SetEnabled(false);
    go.AddComponent<Baloon_Bonus_Block>().collider = &box;
    AddSprite(go, "sprites/objects/balloon/idle_0", Vec2{0.5f, -0.5f}, 4);
    // The string the player holds on the ride: drawn once he hangs from it.
    GameObject& rope = Child(go, "Rope");
    auto& line = rope.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = false;
    line.width = 0.06f;
    line.color = {0.96f, 0.94f, 1, 1};
    line.sortingOrder = 4;
    line.SetEnabled(false);
  });
  t.Register("DestroyBlockTile", [](GameObject& go) {
    go.AddComponent<Rigidbody2D>();
    go.AddComponent<DestroyBlockTile>();
    AddSprite(go, "sprites/objects/brick/fragment_0", {0, 0}, 10);
  });
}

}  // namespace

void RegisterLevelTemplates(engine::TemplateRegistry& t) {
  t.Register("PhysicsCollider", [](GameObject& go) {
    ApplyLayerCollisions(go.scene());
    go.SetTag(Tags::Physics);
    go.AddComponent<BoxCollider2D>();
    auto& pc = go.AddComponent<PhysicsColliderObject>();
    GameObject& left = Child(go, "leftEnemyObstacle");
    Obstacle(left);
    GameObject& right = Child(go, "rightEnemyObstacle");
    Obstacle(right);
    pc.leftEnemyObstacle = &left;
    pc.rightEnemyObstacle = &right;
    for (auto* side : {&pc.leftSide, &pc.rightSide}) {
      GameObject& strip = Child(go, side == &pc.leftSide ? "leftSide" : "rightSide", Tags::PhysicsCollider);
      strip.SetLayer(layers::ProjectileStop);
      strip.AddComponent<BoxCollider2D>();
      *side = &strip;
    }
  });
  t.Register("EnemyObstacle", [](GameObject& go) { Obstacle(go); });

  RegisterPlayerTemplates(t);  // "Player", "CameraCollider", "bubble"

  RegisterEnemyTemplates(t);

  t.Register("BonusBlock", [](GameObject& go) {
    auto& block = go.AddComponent<Block_Bonus>();
    GameObject& child = BumpBlockParts(go, "sprites/objects/question_block/idle_0");
    auto& anim = child.AddComponent<engine::Animator>();
    anim.AddState("idle", "sprites/objects/question_block/idle_", 3, 0.2f, true);
    anim.target = child.FindChild("Sprite")->GetComponent<engine::SpriteRenderer>();
    block.emptySprite = engine::SpriteLibrary::Of(go.scene().manager()).Get("sprites/objects/question_block/used_0");
    HeadTrigger(go).AddComponent<BonusBlockTrigger>().parent = &go;
  });
  // Nothing shows and nothing stops the player until it is found; the store's reveal
  // works on the names of its children.
  t.Register("HiddenBlock", [](GameObject& go) {
    go.SetTag(Tags::Bonus_Block_Hidden);
    auto& block = go.AddComponent<Block_Bonus_Hidden>();
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Of(go.scene().manager());
    GameObject& visible = Child(go, "Bonus_Block_Object");
    visible.transform().SetLocalPosition({kTileCentre.x, kTileCentre.y, 0});
    auto& r = visible.AddComponent<engine::SpriteRenderer>("sprites/objects/hidden_block/idle_0");
    r.sortingOrder = 5;
    r.SetEnabled(false);
    block.child = &visible;
    block.render = &r;
    block.emptySprite = lib.Get("sprites/objects/hidden_block/used_0");
    GameObject& edges = Child(go, "Edges", Tags::Physics);
    edges.AddComponent<BoxCollider2D>(Vec2{1, 1}, kTileCentre);
    edges.SetActive(false);
    block.edges = &edges;
    // A detector on each side, in the tiles beside the block, and the obstacle that the
    // free side gets in the tile above it (where an enemy on the block would walk off).
    GameObject& near = Child(go, "NearDetectors");
    BlockNearDetector* sides[2] = {};
    for (int i = 0; i < 2; ++i) {
      float dx = i == 0 ? -1.0f : 1.0f;
      GameObject& d = Child(near, i == 0 ? "LeftDetector" : "RightDetector");
      d.transform().SetLocalPosition({kTileCentre.x + dx, kTileCentre.y, 0});
      d.AddComponent<Rigidbody2D>().SetBodyType(engine::BodyType2D::Kinematic);
      d.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f}, Vec2{}, true);
      sides[i] = &d.AddComponent<BlockNearDetector>();
      GameObject& o = Child(near, i == 0 ? "LeftEnemyObstacle" : "RightEnemyObstacle", Tags::EnemyObstacle);
      o.transform().SetLocalPosition({kTileCentre.x + dx, kTileCentre.y + 1, 0});
      o.AddComponent<Rigidbody2D>().SetBodyType(engine::BodyType2D::Kinematic);
      o.AddComponent<BoxCollider2D>(Vec2{1, 1}, Vec2{}, true);
      o.SetActive(false);
      sides[i]->enemyObstacle = &o;
    }
    sides[0]->otherTrigger = sides[1];
    sides[1]->otherTrigger = sides[0];
    near.SetActive(false);
    block.nearDetectors = &near;
    GameObject& top = Child(go, "BlockTrigger", Tags::BlockTrigger);
    top.AddComponent<BoxCollider2D>(Vec2{0.9f, 0.4f}, Vec2{0.5f, 0.2f}, true);
    // Reaching lower, so the block is solid before a fast head is far into it.
    HeadTrigger(go, 0.45f).AddComponent<BonusBlockHiddenTrigger>().parent = &go;
  });
  t.Register("DestroyBlock", [](GameObject& go) {
    auto& brick = go.AddComponent<DestroyBlock>();
    BumpBlockParts(go, "sprites/objects/brick/normal_0");
    HeadTrigger(go).AddComponent<DestroyBlockTrigger>().parent = &go;
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Of(go.scene().manager());
    for (int i = 0; i < kBrickPictureSets; ++i) {
      std::string n = std::to_string(i);
      brick.normalSprites.push_back(lib.Get("sprites/objects/brick/normal_" + n));
      brick.bonusSprites.push_back(lib.Get("sprites/objects/brick/used_" + n));
      brick.destroyedSprites.push_back(lib.Get("sprites/objects/brick/fragment_" + n));
    }
  });
  t.Register("StandBlock", [](GameObject& go) {
    go.SetTag(Tags::Physics);
    go.AddComponent<BoxCollider2D>(Vec2{1, 1}, kTileCentre);
    auto& block = go.AddComponent<Stand_Destroy_Block>();
    AddSprite(go, "sprites/objects/crumble_block/idle_0", kTileCentre, 5);
    block.spriteObject = go.FindChild(ObjectNames::Sprite);
    block.render = block.spriteObject->GetComponent<engine::SpriteRenderer>();
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Of(go.scene().manager());
    for (int i = 0; i < kCrumbleFrames; ++i)
      block.sprites.push_back(lib.Get("sprites/objects/crumble_block/idle_" + std::to_string(i)));
    // A thin box on its top that the feet of a player standing on it are in.
    GameObject& top = Child(go, "Top");
    top.AddComponent<BoxCollider2D>(Vec2{0.9f, 0.2f}, Vec2{0.5f, 0.05f}, true);
    top.AddComponent<Stand_Destroy_Block_Top>().parent = &go;
  });
  RegisterPrizeTemplates(t);
  t.Register("Coin", [](GameObject& go) {
    go.SetTag(Tags::Coin);
    go.AddComponent<BoxCollider2D>(Vec2{0.7f, 0.7f}, kTileCentre, true);
    AddSprite(go, "sprites/objects/coin/spin_0", kTileCentre, 5);
  });
  // Stands on the floor of its tile, two tiles high. The player stands on the spring,
  // 1.2 above the floor, and it takes him 0.9 down (three frames of 0.3) before the
  // launch. The trigger that feels his feet and the solid spring move down together.
  t.Register("Trampoline", [](GameObject& go) {
    go.AddComponent<BoxCollider2D>(Vec2{0.9f, 0.3f}, Vec2{0.5f, 0.15f}, true);
    GameObject& spring = Child(go, ObjectNames::Top, Tags::Physics);
    spring.AddComponent<BoxCollider2D>(Vec2{1, Trampoline::kSpringTop}, Vec2{0.5f, Trampoline::kSpringTop / 2 - 1});
    AddSprite(go, "sprites/objects/trampoline/idle_0", Vec2{0.5f, -1}, 5);
    auto& tr = go.AddComponent<Trampoline>();
    engine::SpriteLibrary& lib = engine::SpriteLibrary::Of(go.scene().manager());
    for (int i = 0; i < 4; ++i) tr.sprites.push_back(lib.Get("sprites/objects/trampoline/idle_" + std::to_string(i)));
  });
  t.Register("Trap", [](GameObject& go) {
    go.SetTag(Tags::Trap);
    go.AddComponent<BoxCollider2D>(Vec2{1, 1}, kTileCentre, true);
  });
  // Its trigger reaches from the foot to far above the view, as the finish pole's does:
  // a player who jumps over the little flag has passed it all the same.
  t.Register("Checkpoint", [](GameObject& go) {
    go.SetTag(Tags::Checkpoint);
    go.AddComponent<BoxCollider2D>(Vec2{1, 26}, Vec2{0.5f, 12}, true);
    AddSprite(go, "sprites/objects/checkpoint/down_0", Vec2{0.5f, -1}, 5);  // on the floor of its tile
  });
  // Pipe mouths. The entrance stands in the pipe's top-left cell and covers its rim; the
  // exit stands on the pipe's middle, in its top cell or the one above, and reaches a
  // tile above and below its point, so a player standing on the rim touches it either way.
  t.Register("BonusEnter", [](GameObject& go) {
    go.SetTag(Tags::BonusEnter);
    go.AddComponent<BoxCollider2D>(Vec2{1, 0.5f}, Vec2{1, 0}, true);
  });
  t.Register("BonusExit", [](GameObject& go) {
    go.SetTag(Tags::BonusExit);
    go.AddComponent<BoxCollider2D>(Vec2{0.5f, 2}, Vec2{0, 0}, true);
  });
  t.Register("BonusCloudsExit", [](GameObject& go) {
    go.SetTag(Tags::BonusCloudsExit);
    go.AddComponent<BoxCollider2D>(Vec2{1, 1}, kTileCentre, true);
  });
  t.Register("LevelFinish", [](GameObject& go) {
    GameObject& flag = Child(go, "FinishFlag", Tags::FinishFlag);
    // From the pole's foot to far above the view: nobody jumps over the finish.
    flag.AddComponent<BoxCollider2D>(Vec2{0.5f, 24}, Vec2{0, 4.2f}, true);
    flag.AddComponent<LevelFinishFlag>();
    AddSprite(flag, "sprites/objects/finish/pole_0", Vec2{0, -7.8f}, 4);
    // The flag hangs from the pole's right edge under the ball; lowered by 8.75 at the
    // finish, it comes to rest on the pole's stone foot.
    AddSprite(Child(go, "WavingFlag"), "sprites/objects/finish/flag_0", Vec2{0.08f, 2.25f}, 5);
    AddSprite(Child(go, "Castle"), "sprites/objects/finish/castle_0", Vec2{6, -7.8f}, 3);
    // The flag bonus floats up above the player hanging on the pole.
    GameObject& bonus = Child(go, "FinishScoreText");
    bonus.transform().SetLocalPosition({-0.75f, 0, 0});
    auto& text = bonus.AddComponent<engine::WorldText>();
    text.SetSize(0.9f);
    text.sortingOrder = 20;
  });

  RegisterPlatformTemplates(t);
}
