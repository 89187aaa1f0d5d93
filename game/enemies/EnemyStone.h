#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class EnemyControllerBase;
namespace engine {
class GameObject;
}

/// A stone that drops straight down at 15 units a second, with a rumble when it starts
/// in view. Thrown, it drops from its first frame; placed in a level (`fallWhenInView`),
/// it hangs until the enemy base has started, that is until it comes into view.
class EnemyStone : public engine::Component {
 public:
  bool fallWhenInView = false;

  void Start() override;
  void Update() override;

  bool Falling() const { return falling_; }

 private:
  void Fall();

  engine::Handle<EnemyControllerBase> baseScript;
  engine::Handle<engine::GameObject> camera_;
  bool falling_ = false;
};
