/*
 * Carries the prizes and brick pieces through their short lives once a block has released them. A
 * prize rides a tween to its place, and where something follows, the tween's completion calls a
 * method by the name registered in the constructor. The mushroom has the longest path: the tween
 * lifts it, Activate hands it over to gravity and its box, and ActivateInvoke sets it walking a
 * moment later. From Activate on, its trigger child passes contacts up to it, and destroying that
 * child destroys the mushroom too.
 */
#include "game/objects/BlockPrizes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/state/GameManager.h"
#include "game/state/Tags.h"
#include "game/ui/ScoreChanges.h"

namespace {

/// Prizes and debris below this height have fallen out of the level.
constexpr float kFallenOutY = -14;
constexpr float kMushroomRise = 1.62f;
constexpr float kFlowerRise = 2.0f;
constexpr float kMushroomHop = 9;
constexpr int kWalkingOrder = 5;
// Added to the full width, so half of it sticks out on each side.
constexpr float kTriggerReach = 0.1f;
constexpr float kDiamondRise = 3.2f;
constexpr float kDiamondBob = 0.35f;
constexpr float kDiamondSeconds = 10;
constexpr float kStarRise = 1.0f;
/// The balloon stops this far above the block that released it.
constexpr float kBaloonAboveBlock = 6;
constexpr float kBaloonSeconds = 2;

// May be null; callers test it, so a prize still comes out where there is no music manager.
GameMusicManager* Music() { return GameManager::Instance().MusicManager.get(); }

// Null when there is no "Sprite" child or the child has no renderer.
engine::SpriteRenderer* SpriteOf(engine::GameObject& go) {
  engine::GameObject* s = go.FindChild("Sprite");
  return s ? s->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

// --- Coin ---------------------------------------------------------------------------------

Coin_Bonus_Block::Coin_Bonus_Block() { Method("Destroy", &Coin_Bonus_Block::Destroy); }

void Coin_Bonus_Block::Start() {
  if (GameMusicManager* m = Music()) m->PlayCoinSound();
  engine::Vec3 p = transform().position();
  // Released at y = 3, the coin jumps to 5, climbs to 7.8 in 0.3 s and is back at 5 after 0.6 s,
  // when it is destroyed.
  float y = p.y + 2.0f;
  transform().SetPosition({p.x, y, p.z});
  engine::TweenRunner& tweens = scenes().tweens();
  engine::TweenParams up;
  up.time = 0.3f;
  up.ease = engine::Ease::EaseOutCubic;
  tweens.MoveY(gameObject(), y + 2.8f, std::move(up));
  engine::TweenParams down;
  down.time = 0.3f;
  // Equal to the rise time: the fall is queued now but waits, so the two tweens don't drive y at
  // once.
  down.delay = 0.3f;
  down.ease = engine::Ease::Linear;
  // Found by name, so the string has to match the one registered in the constructor.
  down.onComplete.method = "Destroy";
  tweens.MoveY(gameObject(), y, std::move(down));
  AddScore(50);
  AddCoins(1);
}

void Coin_Bonus_Block::Destroy() { scenes().Destroy(&gameObject()); }

// --- Flower -------------------------------------------------------------------------------

void Flower_Bonus_Block::Start() {
  if (GameMusicManager* m = Music()) m->PlayMushroomAppearSound();
  engine::TweenParams p;
  p.time = 1.0f;
  p.ease = engine::Ease::Linear;
  scenes().tweens().MoveY(gameObject(), transform().position().y + kFlowerRise, std::move(p));
}

// --- Diamond ------------------------------------------------------------------------------

Diamond_Bonus_Block::Diamond_Bonus_Block() { Method("Animate", &Diamond_Bonus_Block::Animate); }

void Diamond_Bonus_Block::Start() {
  engine::TweenParams p;
  p.time = 1.0f;
  p.ease = engine::Ease::Linear;
  p.onComplete.method = "Animate";
  scenes().tweens().MoveY(gameObject(), transform().position().y + kDiamondRise, std::move(p));
}

void Diamond_Bonus_Block::Animate() {
  engine::Vec3 at = transform().position();
  engine::TweenParams p;
  p.time = 1.0f;
  p.ease = engine::Ease::Linear;
  p.loop = engine::LoopType::Loop;  // from where it is down to the path and back up
  // The path ends where it began, so each new round starts without a jump. Released at y = 5, the
  // diamond has risen to 8.2 and swings between 7.85 and 8.2.
  scenes().tweens().MovePath(gameObject(), {{at.x, at.y - kDiamondBob, at.z}, at}, std::move(p));
  // The wait begins after the one-second rise, so an untaken diamond lasts about 11 s from its
  // Start.
  StartRoutine(Disable());
}

engine::Routine Diamond_Bonus_Block::Disable() {
  co_await engine::WaitSeconds(kDiamondSeconds);
  scenes().Destroy(&gameObject());
}

// --- Star ---------------------------------------------------------------------------------

void Star_Bonus_Block::Start() {
  if (GameMusicManager* m = Music()) m->PlayMushroomAppearSound();
  engine::TweenParams p;
  p.time = 1.0f;
  p.ease = engine::Ease::Linear;
  scenes().tweens().MoveY(gameObject(), transform().position().y + kStarRise, std::move(p));
}

// --- Balloon ------------------------------------------------------------------------------

Baloon_Bonus_Block::Baloon_Bonus_Block() {
  Method("start", &Baloon_Bonus_Block::start);
  Method("activateBaloon", &Baloon_Bonus_Block::activateBaloon);
}

void Baloon_Bonus_Block::Awake() {
  if (!collider) collider = gameObject().GetComponent<engine::BoxCollider2D>();
  // Switched off already in Awake, so the box is off before the flight begins.
  if (collider) collider->SetEnabled(false);
}

void Baloon_Bonus_Block::start(float y) {
  if (GameMusicManager* m = Music()) m->PlayBaloonSound();
  engine::TweenParams p;
  p.time = kBaloonSeconds;
  p.ease = engine::Ease::Linear;
  p.onComplete.method = "activateBaloon";
  // The end height comes from the argument and not from the balloon's own place, so it may be
  // created at any height: with y = 2 it arrives at 8.
  scenes().tweens().MoveY(gameObject(), y + kBaloonAboveBlock, std::move(p));
}

void Baloon_Bonus_Block::activateBaloon() {
  if (collider) collider->SetEnabled(true);
}

// --- Mushroom -----------------------------------------------------------------------------

MushroomBonus::MushroomBonus() {
  Method("Activate", &MushroomBonus::Activate);
  Method("ActivateInvoke", &MushroomBonus::ActivateInvoke);
}

void MushroomBonus::Start() {
  if (GameMusicManager* m = Music()) m->PlayMushroomAppearSound();
  engine::GameObject& go = gameObject();
  if (!child) child = go.FindChild("MushroomTrigger");
  if (!rigid) rigid = go.GetComponent<engine::Rigidbody2D>();
  if (!coll) coll = go.GetComponent<engine::BoxCollider2D>();
  // Needs the child looked up above, so the order of these lines matters.
  if (!collider2 && child) collider2 = child->GetComponent<engine::BoxCollider2D>();
  // Out of the block, carried by the tween, and not to be taken inside it; it falls and
  // walks once active. The trigger box stays on but has no tag and forwards nothing
  // until then, and the body stays dynamic without gravity: a trigger box switched
  // back on, or on a body that changed from kinematic, meets nothing new.
  if (rigid) rigid->SetGravityScale(0);
  if (coll) coll->SetEnabled(false);
  engine::TweenParams p;
  p.time = 1.0f;
  p.ease = engine::Ease::Linear;
  p.onComplete.method = "Activate";
  scenes().tweens().MoveY(go, transform().position().y + kMushroomRise, std::move(p));
}

void MushroomBonus::Activate() {
  if (engine::SpriteRenderer* r = SpriteOf(gameObject())) {
    r->sortingLayer = 0;
    r->sortingOrder = kWalkingOrder;
  }
  if (rigid) rigid->SetGravityScale(1);
  if (coll) coll->SetEnabled(true);
  // This tag is what Mushroom_Trigger tests before forwarding, so contacts reach TriggerEnter2D
  // from here on.
  if (child) child->SetTag(Tags::Mushroom);
  // Until the delayed push `started` stays false, so Update doesn't take the resting mushroom for
  // one that has stopped.
  Invoke("ActivateInvoke", 0.1f);
}

void MushroomBonus::ActivateInvoke() {
  if (rigid) rigid->SetVelocity({velocity, 0});
  started = true;
}

void MushroomBonus::Update() {
  // Both parts must be exactly 0: a walking mushroom has no vertical speed and one at the top of a
  // hop still has its sideways speed, and neither may vanish.
  bool stopped = started && rigid && rigid->velocity().x == 0 && rigid->velocity().y == 0;
  if (stopped || transform().position().y <= kFallenOutY) scenes().Destroy(&gameObject());
}

void MushroomBonus::TriggerEnter2D(engine::Collider2D& other) {
  if (!rigid) return;
  engine::GameObject& go = other.gameObject();
  engine::Vec2 v = rigid->velocity();
  if (go.CompareTag(Tags::Physics)) {
    goRight = !goRight;
    // The direction comes from the flag because the wall may already have brought the measured
    // speed to 0. The vertical speed is kept: walking right while falling at 3 turns (5, -3) into
    // (-5, -3).
    rigid->SetVelocity({goRight ? velocity : -velocity, v.y});
  } else if (go.CompareTag(Tags::BlockTrigger) && v.y == 0) {
    // Away from the block that was bumped under it.
    float blockX = go.transform().position().x;
    // At x = 10.4 over a block at 10 it leaves to the right with (5, 9); at equal x it goes left.
    // A mushroom already rising or falling doesn't get here and so isn't thrown again.
    rigid->SetVelocity({transform().position().x > blockX ? velocity : -velocity, kMushroomHop});
  }
}

void Mushroom_Trigger::Start() {
  engine::GameObject* p = parent.get();
  auto* own = gameObject().GetComponent<engine::BoxCollider2D>();
  auto* theirs = p ? p->GetComponent<engine::BoxCollider2D>() : nullptr;
  if (!own || !theirs) return;
  // A little wider than the mushroom, so it meets a wall before the mushroom's box stops.
  own->SetSize({theirs->size().x + kTriggerReach, theirs->size().y * 0.8f});
  // With the child at the mushroom's own place and scale, a 1 by 1 box gives a trigger of 1.1 by
  // 0.8: 0.05 past each side, and 0.1 short of the floor.
  own->SetOffset(theirs->offset());
}

void Mushroom_Trigger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!gameObject().CompareTag(Tags::Mushroom)) return;  // still rising out of its block
  if (engine::GameObject* p = parent.get())
    if (auto* m = p->GetComponent<MushroomBonus>()) m->TriggerEnter2D(other);
}

void Mushroom_Trigger::OnDestroy() {
  engine::GameObject* p = parent.get();
  // The mushroom may itself be on its way out and be taking this child with it; the pending test
  // avoids destroying it a second time.
  if (p && !p->isDestroyPending()) scenes().Destroy(p);
}

// --- Debris -------------------------------------------------------------------------------

void DestroyBlockTile::begin(engine::Vec2 vel, float angVel, const engine::Sprite& spr) {
  // Picture and motion are set independently, so a piece lacking one of the components still gets
  // the other.
  if (engine::SpriteRenderer* r = SpriteOf(gameObject())) r->SetSprite(spr);
  if (auto* rb = gameObject().GetComponent<engine::Rigidbody2D>()) {
    rb->SetVelocity(vel);
    rb->SetAngularVelocity(angVel);
  }
}

void DestroyBlockTile::Update() {
  if (transform().position().y <= kFallenOutY) scenes().Destroy(&gameObject());
}
