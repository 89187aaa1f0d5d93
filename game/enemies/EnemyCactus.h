#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class EnemyControllerBase;

/// A cactus that hides in the ground and comes up out of it: once its base has started
/// it waits `moveDelay` s, rises by `moveYDistance` in `moveTime` s unless the player
/// stands within 3 units of it horizontally (it tests again every `moveDelay` s), stays
/// up `moveDelay` s, sinks back in `moveTime` s and starts over. A dead cactus stops.
class EnemyCactus : public engine::Component {
 public:
  EnemyCactus();

  float moveYDistance = 5;
  float moveTime = 1.5f;
  float moveDelay = 3;

  void Start() override;
  void Update() override;

  /// Starts the wait at the bottom (the routine moveUp).
  void startMovement();
  /// Sinks back after `moveDelay` s; then startMovement.
  void moveBack();
  engine::Routine moveUp();

  /// The tween name of its moves.
  static constexpr const char* kMoveName = "cactusMove";

 private:
  bool Dead() const;

  float initY = 0;
  float moveToY = 0;
  EnemyControllerBase* baseScript = nullptr;
  bool started = false;
  bool firstStart = false;
  bool stopped_ = false;
};
