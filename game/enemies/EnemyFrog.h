#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

class EnemyControllerBase;
namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

/// A frog that sits on the ground and leaps every 3 s, the way it faces, at (±`xVel`,
/// `yVel`); it lands through the trigger at its feet (EnemyFrogTrigger) and sits again.
/// In the air its base walks, so a wall turns it round.
class EnemyFrog : public engine::Component {
 public:
  EnemyFrog();

  float xVel = 10;
  float yVel = 10;
  std::vector<engine::Sprite> jumpSprites;

  void Start() override;
  void Update() override;

  void Jump();
  engine::Routine jumpAnimation();
  /// A trigger contact of the feet began (from EnemyFrogTrigger).
  void TriggerEnter2D(engine::Collider2D& other);

 private:
  engine::Rigidbody2D* rigid = nullptr;
  engine::SpriteRenderer* render = nullptr;
  bool started = false;
  EnemyControllerBase* baseScript = nullptr;
};

/// The frog's feet: a trigger on a child that hands the contacts it begins to the frog.
class EnemyFrogTrigger : public engine::Component {
 public:
  engine::Handle<engine::GameObject> mainEnemy;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  engine::Handle<EnemyFrog> frog_;
};
