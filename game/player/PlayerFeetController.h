#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class PlayerController;

/// On the player's feet sensor: forwards its trigger contacts to the player, which
/// counts the ground under his feet.
class PlayerFeetController : public engine::Component {
 public:
  engine::Handle<engine::GameObject> player;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  engine::Handle<PlayerController> playerController;
};
