#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class BoxCollider2D;
}
class PlayerController;

/// On the player's body sensor: takes the size and offset of the body collider, so it
/// covers exactly the body, and forwards its trigger contacts to the player.
class PlayerTriggerController : public engine::Component {
 public:
  engine::Handle<engine::GameObject> player;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  engine::BoxCollider2D* coll = nullptr;
  engine::Handle<PlayerController> playerController;
};
