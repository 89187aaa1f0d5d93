/*
 * Runs the level's blocks: those struck from below by the player's head and those that crumble
 * under his feet. A trigger object hands its contact to the block it belongs to, and the struck
 * kinds go through HitFromBelow before Collision counts the hit, plays a sound, bumps or reveals
 * the block and releases its prize. The shared active flag closes a spent block to further hits.
 * The player, the music and the hit count come from GameManager, and prizes and debris from the
 * scene's templates. Crumbling blocks work apart from this, through a routine that steps their
 * pictures.
 */
#include "game/objects/BlockComponents.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Tween.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/objects/BlockPrizes.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/state/Tags.h"

namespace {

constexpr float kBumpHeight = 0.3f;
// Also how long BlockTrigger stays on, so the trigger and the upward jolt end together.
constexpr float kBumpSeconds = 0.3f;
/// The balloon comes down from this height.
constexpr float kBaloonStartY = 14;
/// How long a coin brick keeps giving coins after its first.
constexpr float kCoinWindowSeconds = 3;
// Shorter than kBumpSeconds, so a broken brick is destroyed before its bump has run out.
constexpr float kBreakDelaySeconds = 0.2f;

struct Debris {
  engine::Vec2 offset, velocity;
  float angularVelocity;
};
// The four pieces of a broken brick, from the centre of its tile.
constexpr Debris kDebris[] = {
    {{-0.5f, 0.5f}, {-2, 17}, 70},
    {{0.5f, 0.5f}, {2, 17}, -70},
    {{-0.5f, -0.5f}, {-2, 14}, 70},
    {{0.5f, -0.5f}, {2, 14}, -70},
};
/// A block's position is its tile's top-left corner.
constexpr engine::Vec2 kTileCentre{0.5f, -0.5f};

// Null while no music manager is set, so callers test the result before playing a sound.
GameMusicManager* Music() { return GameManager::Instance().MusicManager.get(); }

}  // namespace

// --- Shared -----------------------------------------------------------------------------

BumpBlock::BumpBlock() { Method("DisableBlockTrigger", &BumpBlock::DisableBlockTrigger); }

// Fills only the references that are still empty, so a derived Start can choose its own child
// first and then call this one. The path holds world positions taken here: up by kBumpHeight, then
// back to rest. A block resting at y 5 travels to 5.3 and returns to 5.
void BumpBlock::Start() {
  engine::GameObject& go = gameObject();
  if (!child) child = go.FindChild("child");
  if (child) {
    if (!anim) anim = child->GetComponent<engine::Animator>();
    if (!render)
      if (engine::GameObject* s = child->FindChild("Sprite")) render = s->GetComponent<engine::SpriteRenderer>();
    if (!render) render = child->GetComponent<engine::SpriteRenderer>();
    engine::Vec3 p = child->transform().position();
    path = {{p.x, p.y + kBumpHeight, p.z}, p};
  }
  // Off until a bump; Bump opens it for the length of the movement.
  if (engine::GameObject* t = go.FindChild("BlockTrigger")) {
    blockTrigger_ = t->GetComponent<engine::Collider2D>();
    if (blockTrigger_) blockTrigger_->SetEnabled(false);
  }
}

// Passes only for a living player's head on a block that is still active. With strictlyUp a speed
// of exactly 0 fails; without it 0 passes, and falling fails either way.
bool BumpBlock::HitFromBelow(const engine::Collider2D& other, bool strictlyUp) const {
  if (!active || !other.gameObject().CompareTag(Tags::PlayerHead)) return false;
  GameManager& gm = GameManager::Instance();
  PlayerController* pc = gm.playerController.get();
  if (!pc || pc->GetDead()) return false;
  // As the contact began: the block itself stops him in that step.
  float vy = pc->stepStartVelocityY();
  return strictlyUp ? vy > 0 : vy >= 0;
}

void BumpBlock::Bump() {
  if (child && path.size() == 2) {
    engine::TweenParams p;
    p.time = kBumpSeconds;
    p.ease = engine::Ease::Linear;
    scenes().tweens().MovePath(*child, path, std::move(p));
  }
  // The pending switch-off is cancelled first, so a second hit gets its full time: with hits at 0
  // and 0.2 s the trigger closes at 0.5 s, where the first timer would have closed it at 0.3 s.
  if (blockTrigger_) {
    blockTrigger_->SetEnabled(true);
    CancelInvoke("DisableBlockTrigger");
    Invoke("DisableBlockTrigger", kBumpSeconds);
  }
}

// Reached by name through Invoke, so the name registered in the constructor must match the one
// Bump uses.
void BumpBlock::DisableBlockTrigger() {
  if (blockTrigger_) blockTrigger_->SetEnabled(false);
}

// Counts a block once however often it is struck, as a brick can be bumped many times.
void BumpBlock::CountHit() {
  if (counted_) return;
  counted_ = true;
  GameManager::Instance().blocks += 1;
}

// Creates the prize chosen by type at the block's position. An empty or unregistered template name
// gives no prize and no error.
void BumpBlock::ReleasePrize() {
  engine::Vec3 at = transform().position();
  engine::TemplateRegistry& templates = scenes().templates();
  auto make = [&](const std::string& name, engine::Vec3 pos) -> engine::GameObject* {
    if (name.empty() || !templates.Has(name)) return nullptr;
    return templates.Instantiate(gameObject().scene(), name, pos);
  };
  using BonusType = Enums::BonusType;
  switch (type) {
    case BonusType::Coin: make(coin, at); break;
    case BonusType::Diamond: make(diamond, at); break;
    case BonusType::Star: make(star, at); break;
    // The prize depends on the player at the moment of the hit: a mushroom at a life count of 1,
    // or with no player, and a flower above that.
    case BonusType::Mushroom: {
      PlayerController* pc = GameManager::Instance().playerController.get();
      bool small = !pc || pc->GetLifesCount() == 1;
      make(small ? mushroom : flower, at);
      break;
    }
    // Appears in the block's column but at kBaloonStartY, and is told the block's own y in the
    // message.
    case BonusType::Baloon:
      if (engine::GameObject* b = make(baloon, {at.x, kBaloonStartY, 0})) {
        const engine::Arg blockY[] = {at.y};
        b->SendMessage("start", blockY);  // its descent towards the block
      }
      break;
  }
}

template <class Block>
void BlockHeadRelay<Block>::OnTriggerEnter2D(engine::Collider2D& other) {
  if (engine::GameObject* p = parent.get())
    if (auto* b = p->GetComponent<Block>()) b->TriggerEnter2D(other);
}
// The relay's member is defined in this file alone, so each block type used with it needs an
// instantiation here or the program won't link.
template class BlockHeadRelay<Block_Bonus>;
template class BlockHeadRelay<Block_Bonus_Hidden>;
template class BlockHeadRelay<DestroyBlock>;

// --- Question block -------------------------------------------------------------------------

void Block_Bonus::Start() {
  BumpBlock::Start();
  if (anim) anim->Play("idle");
}

void Block_Bonus::TriggerEnter2D(engine::Collider2D& other) {
  if (HitFromBelow(other, false)) Collision();
}

void Block_Bonus::Collision() {
  if (GameMusicManager* m = Music()) m->PlayHitBlockSound();
  active = false;
  CountHit();
  // The animator stops before the picture changes, so the idle animation cannot replace the empty
  // sprite.
  if (anim) anim->SetEnabled(false);
  if (render) render->SetSprite(emptySprite);
  Bump();
  instBonus();
}

void Block_Bonus::instBonus() { ReleasePrize(); }

// --- Invisible block ---------------------------------------------------------------------

void Block_Bonus_Hidden::Start() {
  // The moving part has another name here, so it must be found before BumpBlock::Start, which
  // would otherwise look for "child".
  engine::GameObject& go = gameObject();
  if (!child) child = go.FindChild("Bonus_Block_Object");
  if (!edges) edges = go.FindChild("Edges");
  if (!nearDetectors) nearDetectors = go.FindChild("NearDetectors");
  BumpBlock::Start();
}

void Block_Bonus_Hidden::TriggerEnter2D(engine::Collider2D& other) {
  // Standing still under it is not a hit: only a head on its way up finds it.
  if (HitFromBelow(other, true)) Collision();
}

void Block_Bonus_Hidden::Collision() {
  CountHit();
  if (anim) anim->SetEnabled(false);
  // A block still invisible is only revealed, in its empty picture; one whose renderer is already
  // on gets the bump instead.
  if (render) {
    bool shown = render->enabled();
    render->SetSprite(emptySprite);
    if (shown) Bump();
    else render->SetEnabled(true);
  }
  if (GameMusicManager* m = Music()) m->PlayHitBlockSound();
  if (edges) edges->SetActive(true);
  if (nearDetectors) nearDetectors->SetActive(true);
  active = false;
  instBonus();
}

void Block_Bonus_Hidden::instBonus() { ReleasePrize(); }

// Repeats the test while the head stays inside, so a head that entered without rising can still
// find the block once it moves up. After a hit, active being false ends this.
void BonusBlockHiddenTrigger::OnTriggerStay2D(engine::Collider2D& other) {
  if (engine::GameObject* p = parent.get())
    if (auto* b = p->GetComponent<Block_Bonus_Hidden>()) b->TriggerEnter2D(other);
}

void BlockNearDetector::OnTriggerEnter2D(engine::Collider2D& c) {
  // What stands beside the block is solid; coins, markers and sensors are not.
  if (c.isTrigger()) return;
  other = &c.gameObject();
  active = true;
  if (engine::GameObject* o = enemyObstacle.get()) o->SetActive(false);
}

// Shows the obstacle only when this side has met nothing solid and the opposite side has. With a
// wall on the left alone, the right detector shows its obstacle and the left one keeps its own
// hidden.
void BlockNearDetector::Update() {
  engine::GameObject* o = enemyObstacle.get();
  if (!o) return;
  BlockNearDetector* across = otherTrigger.get();
  bool show = !other.get() && across && across->other.get();
  if (o->activeSelf() != show) o->SetActive(show);
}

// --- Brick -------------------------------------------------------------------------------------

DestroyBlock::DestroyBlock() { Method("disableCoin", &DestroyBlock::disableCoin); }

void DestroyBlock::Start() {
  BumpBlock::Start();
  // Sets are numbered from 0, so with 4 sets a value of 4 or -1 falls back to 0. With no sets at
  // all even 0 lands here, which is why pick checks the range again.
  if (spriteType < 0 || spriteType >= static_cast<int>(normalSprites.size())) {
    engine::Log::Warning("brick picture set " + std::to_string(spriteType) + " does not exist (" +
                         std::to_string(normalSprites.size()) + " sets): drawn as set 0");
    spriteType = 0;
  }
  // Checks against the list it is given, because the bonus pictures may be fewer than the normal
  // ones; an index past the end yields an empty sprite.
  auto pick = [this](const std::vector<engine::Sprite>& set) {
    return static_cast<std::size_t>(spriteType) < set.size() ? set[spriteType] : engine::Sprite{};
  };
  emptySprite = pick(bonusSprites);
  if (render && !normalSprites.empty()) render->SetSprite(pick(normalSprites));
}

void DestroyBlock::TriggerEnter2D(engine::Collider2D& other) {
  if (HitFromBelow(other, false)) Collision();
}

// Has three outcomes: a brick with a bonus pays out, one without breaks when the player's life
// count is above 1, and otherwise it just bumps and stays active for the next hit.
void DestroyBlock::Collision() {
  if (render) render->sortingOrder = 0;
  CountHit();
  GameMusicManager* music = Music();
  if (hasBonus) {
    if (music) music->PlayHitBlockSound();
    Bump();
    instBonus();
    return;
  }
  PlayerController* pc = GameManager::Instance().playerController.get();
  if (pc && pc->GetLifesCount() > 1) {
    if (music) music->PlayBlockDestroySound();
    Bump();
    engine::Vec3 at = transform().position();
    engine::Sprite piece =
        static_cast<std::size_t>(spriteType) < destroyedSprites.size() ? destroyedSprites[spriteType] : engine::Sprite{};
    engine::TemplateRegistry& templates = scenes().templates();
    if (templates.Has(destroyTile))
      for (const Debris& d : kDebris) {
        // For a brick at (10, 5) the tile centre is (10.5, 4.5), so the first piece starts at (10,
        // 5) and the last at (11, 4).
        engine::Vec3 pos{at.x + kTileCentre.x + d.offset.x, at.y + kTileCentre.y + d.offset.y, 0};
        if (engine::GameObject* tile = templates.Instantiate(gameObject().scene(), destroyTile, pos))
          if (auto* t = tile->GetComponent<DestroyBlockTile>()) t->begin(d.velocity, d.angularVelocity, piece);
      }
    StartRoutine(DestroyWithDelay());
    // The object lives on until the delay ends, so this keeps it from being hit and broken a
    // second time.
    active = false;
    return;
  }
  if (music) music->PlayHitBlockSound();
  Bump();
}

// Other prizes spend the brick at once. Coins open a time window at the first hit, and each hit
// inside it pays one coin. The first hit after it pays a last coin and spends the brick: with
// canCoin true at the start, hits at 0, 1 and 4 s give three coins, the third being the last.
void DestroyBlock::instBonus() {
  auto used = [this] {
    if (render) render->SetSprite(emptySprite);
    active = false;
  };
  if (type != Enums::BonusType::Coin) {
    used();
    ReleasePrize();
    return;
  }
  if (!startedTimer) {
    startedTimer = true;
    Invoke("disableCoin", kCoinWindowSeconds);
  }
  if (!canCoin) used();
  ReleasePrize();
}

void DestroyBlock::disableCoin() { canCoin = false; }

// Hides the picture first and destroys the object later, so its remaining parts, including the
// trigger opened by Bump, outlast the picture briefly.
engine::Routine DestroyBlock::DestroyWithDelay() {
  if (render) render->SetEnabled(false);
  co_await engine::WaitSeconds(kBreakDelaySeconds);
  scenes().Destroy(&gameObject());
}

// --- Crumbling block -----------------------------------------------------------------------

void Stand_Destroy_Block::Start() {
  if (!spriteObject) spriteObject = gameObject().FindChild("Sprite");
  if (!render && spriteObject) render = spriteObject->GetComponent<engine::SpriteRenderer>();
}

void Stand_Destroy_Block::TriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::PlayerFeet)) return;
  collidesWithPlayer = true;
  // One routine at a time: stepping back on during a wait only sets the flag again, and the
  // running routine carries on.
  if (crumbling_) return;
  crumbling_ = true;
  StartRoutine(updateState());
}

void Stand_Destroy_Block::TriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag(Tags::PlayerFeet)) collidesWithPlayer = false;
}

// Waits before each picture, so with 3 sprites and unbroken contact the block is destroyed after 4
// delays. Leaving is noticed only after the next picture is shown, so even a short touch costs
// one.
engine::Routine Stand_Destroy_Block::updateState() {
  const int frames = static_cast<int>(sprites.size());
  for (int i = currentFrame;; ++i) {
    co_await engine::WaitSeconds(changeFrameDelay);
    if (i >= frames) break;
    if (render) render->SetSprite(sprites[static_cast<std::size_t>(i)]);
    // Kept in the field so that a later visit resumes the damage where it stopped instead of
    // starting over.
    currentFrame = i + 1;
    if (GameMusicManager* m = Music()) m->PlayIceBlockSound();
    if (!collidesWithPlayer) {
      crumbling_ = false;
      co_return;
    }
  }
  // Gone under his feet: the contact's end tells the player he stands on nothing here.
  scenes().Destroy(&gameObject());
}

void Stand_Destroy_Block_Top::OnTriggerEnter2D(engine::Collider2D& other) {
  if (engine::GameObject* p = parent.get())
    if (auto* b = p->GetComponent<Stand_Destroy_Block>()) b->TriggerEnter2D(other);
}

void Stand_Destroy_Block_Top::OnTriggerExit2D(engine::Collider2D& other) {
  if (engine::GameObject* p = parent.get())
    if (auto* b = p->GetComponent<Stand_Destroy_Block>()) b->TriggerExit2D(other);
}
