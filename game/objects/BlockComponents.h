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

/// An invisible block that appears when bumped from below. Its finding, side detectors
/// and solid edges come later; today it holds what the map sets.
class Block_Bonus_Hidden : public engine::Component {
 public:
  Enums::BonusType type = Enums::BonusType::Coin;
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
class DestroyBlockTrigger : public BlockHeadRelay<DestroyBlock> {};

/// A block that crumbles after the player stands on it.
class Stand_Destroy_Block : public engine::Component {};
