#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "game/state/Enums.h"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace engine

/// What a bumpable block shares: the visible child that moves when bumped, the picture
/// of the used block, the prize and its templates, and the "BlockTrigger" box on top
/// that is switched on for the bump, so enemies and walking mushrooms standing on the
/// block feel it.
///
/// Children built by the templates: "child" (the moving part, with the sprite renderer
/// on its "Sprite" child and an animator), "Trigger" (below the block: the relay that
/// forwards the player's head) and "BlockTrigger".
class BumpBlock : public engine::Component {
 public:
  BumpBlock();

  /// Bump path of the child: up 0.3, then back to its place (world positions taken at start).
  std::vector<engine::Vec3> path;
  bool active = true;
  engine::SpriteRenderer* render = nullptr;
  engine::Animator* anim = nullptr;
  engine::GameObject* child = nullptr;
  engine::Sprite emptySprite;
  Enums::BonusType type = Enums::BonusType::Coin;
  std::string coin = "Coin_Bonus_Block", diamond = "Diamond_Bonus_Block", star = "Star_Bonus_Block",
              mushroom = "MushroomBonus", flower = "Flower_Bonus_Block", baloon = "Baloon_Bonus_Block";

  void Start() override;

  /// True once the block has been bumped or broken in this level.
  bool wasHit() const { return counted_; }

 protected:
  /// A contact from the lower trigger hits the block: the block is active, the other is
  /// the player's head, the player lives and moves up (or, unless `strictlyUp`, stands still).
  bool HitFromBelow(const engine::Collider2D& other, bool strictlyUp) const;
  /// Moves the child up and back in 0.3 s and switches the "BlockTrigger" box on meanwhile.
  void Bump();
  /// Creates the prize of `type` at the block: a mushroom for a small player, a flower
  /// for a big one. The diamond, star and balloon templates come with their own
  /// behaviour; where a template is missing nothing is created.
  void ReleasePrize();
  /// Counts the block once in the level's bumped-or-broken blocks.
  void CountHit();
  void DisableBlockTrigger();

 private:
  engine::Collider2D* blockTrigger_ = nullptr;
  bool counted_ = false;
};

/// A question block: bumped from below it turns used and releases its prize, once.
class Block_Bonus : public BumpBlock {
 public:
  void Start() override;
  void TriggerEnter2D(engine::Collider2D& other);
  void Collision();
  void instBonus();
};

/// An invisible block: nothing shows and nothing stops the player until his head hits
/// it from below while he moves up. Then it appears, used, turns solid ("Edges") and
/// releases its prize; its side detectors ("NearDetectors") start looking at what is
/// beside it. A block already shown (by the store) is bumped as well.
///
/// Children: "Bonus_Block_Object" (the visible part, its sprite renderer off until
/// found), "Edges" and "NearDetectors" (both inactive until found), "Trigger" and
/// "BlockTrigger" as on every block.
class Block_Bonus_Hidden : public BumpBlock {
 public:
  engine::GameObject* edges = nullptr;
  engine::GameObject* nearDetectors = nullptr;

  void Start() override;
  void TriggerEnter2D(engine::Collider2D& other);
  void Collision();
  void instBonus();
};

/// One of the two side detectors of an invisible block (a trigger on a kinematic body,
/// so it sees the ground's static boxes too). A side that touches nothing while the
/// other side touches something gets an enemy obstacle, so an enemy walking along the
/// found block turns at its free end.
class BlockNearDetector : public engine::Component {
 public:
  engine::Handle<engine::GameObject> enemyObstacle;
  /// The detector on the other side.
  engine::Handle<BlockNearDetector> otherTrigger;
  bool active = false;
  /// The last solid thing that came into this detector; absent again once destroyed.
  engine::Handle<engine::GameObject> other;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Update() override;
};

/// A breakable brick, optionally holding a prize. A small player only bumps a plain
/// brick; a big one breaks it into four pieces. A coin brick gives a coin for every hit
/// for 3 s after its first coin, and one last coin after that.
class DestroyBlock : public BumpBlock {
 public:
  DestroyBlock();

  /// Picture sets indexed by `spriteType`: intact, used, debris.
  std::vector<engine::Sprite> normalSprites, bonusSprites, destroyedSprites;
  int spriteType = 0;
  std::string destroyTile = "DestroyBlockTile";
  bool canCoin = true;
  bool startedTimer = false;
  bool hasBonus = false;

  void Start() override;
  void TriggerEnter2D(engine::Collider2D& other);
  void Collision();
  void instBonus();
  void disableCoin();
  engine::Routine DestroyWithDelay();
};

/// Forwards the head contact from below a block to the block on `parent`.
template <class Block>
class BlockHeadRelay : public engine::Component {
 public:
  engine::Handle<engine::GameObject> parent;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};
class BonusBlockTrigger : public BlockHeadRelay<Block_Bonus> {};
/// Also forwards the head while it stays: a head that came in standing still (walking
/// under a low hidden block) finds the block once it moves up.
class BonusBlockHiddenTrigger : public BlockHeadRelay<Block_Bonus_Hidden> {
 public:
  void OnTriggerStay2D(engine::Collider2D& other) override;
};
class DestroyBlockTrigger : public BlockHeadRelay<DestroyBlock> {};

/// A block that crumbles under the player's feet: every `changeFrameDelay` while he
/// stands on it shows the next of its `sprites`, and after the last one it is gone. A
/// player who steps off stops it where it is; stepping on again goes on from there.
class Stand_Destroy_Block : public engine::Component {
 public:
  bool collidesWithPlayer = false;
  /// The object with the sprite renderer.
  engine::GameObject* spriteObject = nullptr;
  /// The crumbling frames; the first is the intact block.
  std::vector<engine::Sprite> sprites;
  float changeFrameDelay = 0.3f;
  engine::SpriteRenderer* render = nullptr;
  int currentFrame = 1;

  void Start() override;
  void TriggerEnter2D(engine::Collider2D& other);
  void TriggerExit2D(engine::Collider2D& other);
  engine::Routine updateState();

 private:
  /// One crumbling routine at a time: feet that step on again while it waits join it.
  bool crumbling_ = false;
};

/// The crumbling block's top: forwards the feet stepping on and off.
class Stand_Destroy_Block_Top : public engine::Component {
 public:
  engine::Handle<engine::GameObject> parent;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
};
