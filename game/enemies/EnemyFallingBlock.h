#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"

class EnemyControllerBase;
namespace engine {
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

/// A heavy block hanging over the way: when the player comes within `activateOnDistance`
/// units horizontally it drops (once), and where it lands it stays as solid ground.
class EnemyFallingBlock : public engine::Component {
 public:
  float activateOnDistance = 4;
  /// Removed when the block lands: the box that made the hanging block an enemy's.
  engine::Handle<engine::GameObject> trigger;
  /// Shown while it hangs and falls.
  engine::Sprite fallDownSprite;
  /// Shown once it has landed: the sprite the block was created with.
  engine::Sprite feltDownSprite;

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(engine::Collision2D& collision) override;

  bool Started() const { return started; }
  bool Landed() const { return landed_; }

 private:
  engine::Handle<engine::Rigidbody2D> rigid;
  bool started = false;
  engine::Handle<EnemyControllerBase> baseScript;
  engine::Handle<engine::SpriteRenderer> render;
  bool landed_ = false;
};
