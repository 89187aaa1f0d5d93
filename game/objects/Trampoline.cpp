/*
 * Runs a spring cycle that begins when the player's feet enter the trigger. The trigger callbacks
 * only record contact and start the routine; the routine then steps through the sprites, lowering
 * both boxes and a touching player together. Contact is read again at the end, so stepping off
 * early cancels the throw but not the animation. Awake must come first, since every offset is
 * measured from the rest positions it stores.
 */
#include "game/objects/Trampoline.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameMusicManager.h"
#include "game/player/PlayerController.h"
#include "game/state/GameManager.h"
#include "game/state/Tags.h"

namespace {
/// How far the spring (and a player on it) goes down with each frame.
constexpr float kStepDown = 0.3f;
constexpr engine::Vec2 kLaunchVelocity{0, Trampoline::kLaunchSpeed};
}  // namespace

void Trampoline::Awake() {
  engine::GameObject& go = gameObject();
  if (!coll) coll = go.GetComponent<engine::BoxCollider2D>();
  if (!render)
    if (engine::GameObject* s = go.FindChild(ObjectNames::Sprite)) render = s->GetComponent<engine::SpriteRenderer>();
  if (engine::GameObject* t = go.FindChild(ObjectNames::Top)) top_ = t->GetComponent<engine::BoxCollider2D>();
  if (coll) initOffset = coll->offset();
  if (top_) topInitOffset_ = top_->offset();
}

void Trampoline::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag(Tags::PlayerFeet)) return;
  PlayerController* pc = GameManager::Instance().playerController.get();
  if (!started && pc && !pc->GetDead()) StartRoutine(start());
  // Set even during a running cycle, so a player who lands midway is lowered and thrown too.
  collides = true;
}

void Trampoline::OnTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag(Tags::PlayerFeet)) collides = false;
}

// Works from the rest offsets rather than the current ones, so 0 restores both boxes exactly.
void Trampoline::SetOffsets(float down) {
  lowered_ = down;
  if (coll) coll->SetOffset({initOffset.x, initOffset.y - down});
  if (top_) top_->SetOffset({topInitOffset_.x, topInitOffset_.y - down});
}

engine::Routine Trampoline::start() {
  GameManager& gm = GameManager::Instance();
  if (GameMusicManager* m = gm.MusicManager.get()) m->PlayTrampoline1Sound();
  // Blocks a second cycle and lets moveColliders act.
  started = true;
  std::size_t i = 1;
  co_await engine::WaitSeconds(time);
  // With four sprites, three steps lower the spring 0.9, and the throw comes after four waits, 0.4
  // s at the default time.
  while (i < sprites.size()) {
    if (render) render->SetSprite(sprites[i]);
    moveColliders();
    i += 1;
    co_await engine::WaitSeconds(time);
  }
  if (render && !sprites.empty()) render->SetSprite(sprites[0]);
  started = false;
  if (collides)
    if (engine::GameObject* player = gm.player.get())
      if (auto* rb = player->GetComponent<engine::Rigidbody2D>()) {
        rb->SetVelocity(kLaunchVelocity);
        if (GameMusicManager* m = gm.MusicManager.get()) m->PlayTrampoline2Sound();
      }
  SetOffsets(0);
}

void Trampoline::moveColliders() {
  if (!started) return;
  SetOffsets(lowered_ + kStepDown);
  if (!collides) return;
  if (engine::GameObject* player = GameManager::Instance().player.get()) {
    engine::Vec3 p = player->transform().position();
    player->transform().SetPosition({p.x, p.y - kStepDown, p.z});
  }
}
