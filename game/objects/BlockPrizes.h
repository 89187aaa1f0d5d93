#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

/// The coin that pops out of a block: it flies up and back and vanishes. Its 50 points
/// and its coin are granted as it comes out.
class Coin_Bonus_Block : public engine::Component {
 public:
  Coin_Bonus_Block();
  void Start() override;
  void Destroy();
};

/// The flower out of a mushroom block hit by a big player: it rises 2 and waits to be
/// taken (tag "Mushroom").
class Flower_Bonus_Block : public engine::Component {
 public:
  void Start() override;
};

/// The diamond out of a block: it rises 3.2, then bobs where it is, and is gone after
/// 10 s unless taken first (tag "Diamond").
class Diamond_Bonus_Block : public engine::Component {
 public:
  Diamond_Bonus_Block();
  void Start() override;
  void Animate();
  engine::Routine Disable();
};

/// The star out of a block: it rises out of it and waits to be taken (tag "Shield").
class Star_Bonus_Block : public engine::Component {
 public:
  void Start() override;
};

/// The balloon out of a block: it comes down from high above the block to 6 over it and
/// only then can be touched (tag "BonusBaloon").
class Baloon_Bonus_Block : public engine::Component {
 public:
  Baloon_Bonus_Block();
  /// Its box, off until it has arrived.
  engine::BoxCollider2D* collider = nullptr;

  void Awake() override;
  /// Comes down towards `y` + 6; `y` is the height of the block that released it.
  void start(float y);
  void activateBaloon();
};

/// The mushroom out of a block: it rises out of it, then walks right, turns at walls
/// and hops when a block is bumped under it. It is gone when it stops or falls out.
class MushroomBonus : public engine::Component {
 public:
  MushroomBonus();

  /// The child with the second box (the "Mushroom_Trigger").
  engine::GameObject* child = nullptr;
  float velocity = 5;
  engine::BoxCollider2D* coll = nullptr;
  engine::BoxCollider2D* collider2 = nullptr;
  engine::Rigidbody2D* rigid = nullptr;
  bool goRight = true;
  bool started = false;

  void Start() override;
  void Update() override;
  void TriggerEnter2D(engine::Collider2D& other);
  void Activate();
  void ActivateInvoke();
};

/// The mushroom's trigger: its box is the mushroom's, 0.8 as high and a little wider, so
/// it meets walls and bumped blocks but not the floor. Taking it takes the mushroom.
class Mushroom_Trigger : public engine::Component {
 public:
  engine::Handle<engine::GameObject> parent;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnDestroy() override;
};

/// One piece of a broken brick: thrown up spinning, gone below the level.
class DestroyBlockTile : public engine::Component {
 public:
  void begin(engine::Vec2 vel, float angVel, const engine::Sprite& spr);
  void Update() override;
};
