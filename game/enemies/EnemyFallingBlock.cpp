/*
 * Waits until the player is near, drops the block once, and turns it into ground on its first
 * contact with an object tagged Physics. Start caches the components the other two methods use.
 * Update sets `started` and leaves the fall to physics; OnCollisionEnter2D sets `landed_`, so
 * neither step repeats.
 */
#include "game/enemies/EnemyFallingBlock.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/VariantSupport.h"
#include "game/level/PhysicsLayers.h"
#include "game/state/GameManager.h"
#include "game/state/Tags.h"

namespace {
constexpr engine::Vec2 kDropImpulse{0, -20};
}

void EnemyFallingBlock::Start() {
  engine::SpriteRenderer* r = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!r)
    if (engine::GameObject* s = gameObject().FindChild(ObjectNames::Sprite)) r = s->GetComponent<engine::SpriteRenderer>();
  render = r;
  baseScript = gameObject().GetComponent<EnemyControllerBase>();
  rigid = gameObject().GetComponent<engine::Rigidbody2D>();
  if (r) {
    // Read before the next line replaces it, or the landed look would be lost.
    feltDownSprite = r->sprite();  // the landed look is the one it was made with
    r->SetSprite(fallDownSprite);
  }
}

void EnemyFallingBlock::Update() {
  if (variant::TimeStopped(*this) || started) return;
  engine::GameObject* player = GameManager::Instance().player.get();
  if (!player) return;
  // Horizontal distance only: it drops whatever the height between them.
  if (std::fabs(player->transform().position().x - transform().position().x) > activateOnDistance) return;
  // The limit itself counts: at a distance of 4, a block at x 14 drops for a player at x 10.
  started = true;
  if (engine::Rigidbody2D* rb = rigid.get()) {
    // The body has to be dynamic before the impulse, because static and kinematic bodies don't
    // respond to forces.
    rb->SetBodyType(engine::BodyType2D::Dynamic);
    rb->SetGravityScale(1);
    rb->AddForce(kDropImpulse, engine::ForceMode2D::Impulse);
  }
  if (EnemyControllerBase* base = baseScript.get()) base->animationSpeed = 0.1f;
}

void EnemyFallingBlock::OnCollisionEnter2D(engine::Collision2D& collision) {
  if (landed_ || !collision.gameObject().CompareTag(Tags::Physics)) return;
  // Set first, so touching a second ground tile doesn't replay the sound or repeat the conversion.
  landed_ = true;
  variant::Play(&GameMusicManager::fallingBlockClip);
  if (engine::SpriteRenderer* r = render.get()) r->SetSprite(feltDownSprite);
  EnemyControllerBase* base = baseScript.get();
  if (base) base->StopMovement();
  if (engine::Rigidbody2D* rb = rigid.get()) rb->SetBodyType(engine::BodyType2D::Static);
  if (engine::GameObject* t = trigger.get()) scenes().Destroy(t);
  // Ground from now on: the player stands on it, and it no longer counts as an enemy.
  gameObject().SetTag(Tags::Physics);
  gameObject().SetLayer(layers::Default);
  // Written directly: isDead() turns true without this method starting a death sequence.
  if (base) base->lifes = 0;
}
