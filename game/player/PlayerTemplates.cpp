#include "game/player/PlayerTemplates.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/PhysicsLayers.h"
#include "game/level/TemplateParts.h"
#include "game/objects/SwimBubble.h"
#include "game/player/BulletController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFeetController.h"
#include "game/player/PlayerTriggerController.h"
#include "game/state/Tags.h"

using engine::BoxCollider2D;
using engine::GameObject;
using engine::Vec2;

namespace {

// Sizes in the root's own units: the root is scaled (0.9, 0.55) when small and
// (0.9, 0.9) when big, so the body is 0.72 wide and 1.1 or 1.8 high, feet at y 0.
// The width also sets the stomp test (half the unscaled widths of the two boxes).
constexpr Vec2 kBodySize{0.8f, 2.0f};
constexpr Vec2 kBodyOffset{0, 1.0f};
// Narrower than the body, so a wall beside him is not ground; reaches a little below
// the soles, so standing always touches.
constexpr Vec2 kFeetSize{0.6f, 0.2f};
constexpr Vec2 kHeadSize{0.4f, 0.1f};
constexpr Vec2 kHeadOffset{0, 2.0f};
constexpr int kPlayerSortingOrder = 20;
constexpr int kProjectileSortingOrder = 21;

/// A frame set from the two colour folders: entry 0 "normal", entry 1 "fire".
PlayerController::FrameSet Frames(engine::SpriteLibrary& lib, const char* set, int count) {
  PlayerController::FrameSet frames(2);
  const char* colours[2] = {"normal", "fire"};
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < count; ++i)
      frames[static_cast<std::size_t>(c)].array.push_back(
          lib.Get(std::string("sprites/player/") + colours[c] + "/" + set + "_" + std::to_string(i)));
  return frames;
}

GameObject& Child(GameObject& parent, const char* name, const char* tag = nullptr) {
  GameObject& c = parent.scene().CreateObject(name, &parent.transform());
  if (tag) c.SetTag(tag);
  return c;
}

/// What every projectile of the player carries: the tag enemies react to, a body on the
/// projectiles' layer, a box, a looping sprite and the BulletController. Laser and
/// flame are still triggers on a kinematic body; the shot and the bomb fly under gravity
/// and bounce off what they meet.
GameObject& Projectile(GameObject& go, bool beam, Vec2 box, const char* frames, int frameCount) {
  ApplyLayerCollisions(go.scene());
  go.SetTag(Tags::Bullet);
  go.SetLayer(layers::Projectile);
  auto& rb = go.AddComponent<engine::Rigidbody2D>();
  rb.SetFixedRotation(true);
  if (beam) {
    rb.SetBodyType(engine::BodyType2D::Kinematic);
  } else {
    rb.SetGravityScale(1);
  }
  auto& coll = go.AddComponent<BoxCollider2D>(box, Vec2{}, beam);
  coll.SetFriction(0);  // a shot sliding along the floor keeps its speed
  AddSprite(go, std::string(frames) + "0", {0, 0}, kProjectileSortingOrder);
  auto& anim = go.AddComponent<engine::Animator>();
  anim.AddState("fly", frames, frameCount, 0.08f);
  anim.Play("fly");
  go.AddComponent<BulletController>();
  return go;
}

void BuildShot(GameObject& go) {
  Projectile(go, false, {0.4f, 0.4f}, "sprites/projectiles/bullet/fly_", 2);
  auto& hit = go.AddComponent<engine::ParticleBurst>();
  hit.playOnAwake = false;
  hit.count = 12;
  hit.minLifetime = 0.2f;
  hit.maxLifetime = 0.4f;
  hit.startColor = {1, 0.8f, 0.3f, 1};
  hit.endColor = {1, 0.3f, 0, 0};
  hit.sortingOrder = kProjectileSortingOrder;
}

/// A bounce (8 units/s up) under three times the world's gravity rises about 1.1.
constexpr float kBombGravityScale = 3;

void BuildBomb(GameObject& go) {
  Projectile(go, false, {0.6f, 0.6f}, "sprites/projectiles/bomb/idle_", 2);
  // Heavy: its bounces stay about a tile high, so it rolls into the enemies ahead
  // instead of hopping over them.
  go.GetComponent<engine::Rigidbody2D>()->SetGravityScale(kBombGravityScale);
  auto* anim = go.GetComponent<engine::Animator>();
  anim->AddState("bombExposionAnimation", "sprites/projectiles/explosion/boom_", 3, 0.3f, false);
}

}  // namespace

void BuildPlayer(GameObject& go) {
  ApplyLayerCollisions(go.scene());
  go.SetTag(Tags::Player);
  go.SetLayer(layers::Player);
  auto& pc = go.AddComponent<PlayerController>();
  auto& rb = go.AddComponent<engine::Rigidbody2D>();
  rb.SetFixedRotation(true);
  rb.SetGravityScale(kPlayerGravityScale);
  rb.SetMass(kPlayerMass);
  auto& body = go.AddComponent<BoxCollider2D>(kBodySize, kBodyOffset);
  body.SetFriction(0);  // he slides down walls instead of sticking to them

  AddSprite(go, "sprites/player/normal/idle_0", {0, 0}, kPlayerSortingOrder);
  GameObject* sprite = go.FindChild(ObjectNames::Sprite);
  pc.spriteObject = sprite;

  GameObject& feet = Child(go, ObjectNames::PlayerFeet, Tags::PlayerFeet);
  feet.SetLayer(layers::PlayerSensor);
  feet.AddComponent<BoxCollider2D>(kFeetSize, Vec2{0, 0}, true);
  feet.AddComponent<PlayerFeetController>().player = &go;

  GameObject& sensor = Child(go, ObjectNames::PlayerBody);
  sensor.SetLayer(layers::PlayerSensor);
  sensor.AddComponent<BoxCollider2D>(kBodySize, kBodyOffset, true);
  sensor.AddComponent<PlayerTriggerController>().player = &go;

  GameObject& head = Child(go, ObjectNames::PlayerHead, Tags::PlayerHead);
  head.SetLayer(layers::PlayerSensor);
  head.AddComponent<BoxCollider2D>(kHeadSize, kHeadOffset, true);

  // A burst behind him, shown (scaled up) by the death sequence.
  GameObject& burst = Child(go, ObjectNames::dieEffect);
  burst.transform().SetLocalPosition({0, 1, 0});
  burst.transform().SetLocalScale({0, 0, 0});
  burst.AddComponent<engine::SpriteRenderer>("sprites/objects/die_effect/burst_0").sortingOrder = kPlayerSortingOrder - 1;

  engine::SpriteLibrary& lib = engine::SpriteLibrary::Of(go.scene().manager());
  pc.idleFrames = Frames(lib, "idle", 2);
  pc.jumpFrames = Frames(lib, "jump", 1);
  pc.squatFrames = Frames(lib, "squat", 1);
  pc.shotFrames = Frames(lib, "shot", 1);
  pc.dieFrames = Frames(lib, "die", 1);
  pc.walkFrames = Frames(lib, "walk", 5);
  pc.swimFrames = Frames(lib, "swim", 3);
  if (const engine::AudioSystem* audio = go.scene().manager().context().audio) pc.DiamondClip = audio->Clip("DiamondClip");
  pc.BulletPrefab = "Bullet";
  pc.Leaser = "Leaser";
  pc.Fire_flame = "Fire_flame";
  pc.BoomPrefab = "Boom";
  pc.cameraColliderPrefab = "CameraCollider";
  pc.bubble = "bubble";
}

void RegisterPlayerTemplates(engine::TemplateRegistry& t) {
  t.Register("Player", BuildPlayer);
  // A tall wall whose right face stands on the object's x: the player cannot go back
  // past the left bound.
  t.Register("CameraCollider", [](GameObject& go) { go.AddComponent<BoxCollider2D>(Vec2{1, 100}, Vec2{-0.5f, 0}); });
  t.Register("Bullet", BuildShot);
  t.Register("Leaser", [](GameObject& go) { Projectile(go, true, {0.75f, 0.75f}, "sprites/projectiles/laser/beam_", 2); });
  t.Register("Fire_flame",
             [](GameObject& go) { Projectile(go, true, {0.75f, 0.75f}, "sprites/projectiles/flame/burst_", 2); });
  t.Register("Boom", BuildBomb);
  t.Register("bubble", [](GameObject& go) {
    go.AddComponent<SwimBubble>();
    AddSprite(go, "sprites/objects/swim_bubble/idle_0", {0, 0}, 15);
  });
}
