#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

class EnemyControllerBase;

/// A trigger box on a child of an enemy, as large as the enemy's own box, that hands
/// what it meets to the enemy's contact rules.
class EnemyTriggerController : public engine::Component {
 public:
  engine::Handle<engine::GameObject> enemy;
  engine::BoxCollider2D* collider = nullptr;

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

 private:
  engine::Handle<EnemyControllerBase> base_;
};
