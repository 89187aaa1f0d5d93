#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class EnemyControllerBase;

/// A sea mine bobbing on its chain: up by `moveDistance` in 1 s and back in 1 s, for as
/// long as it lives; it goes off with a bang when it dies.
class EnemySeaBomb : public engine::Component {
 public:
  EnemySeaBomb();

  float moveDistance = 1;

  void Start() override;
  void Update() override;

  void moveUp();
  void moveDown();

 private:
  bool started = false;
  engine::Handle<EnemyControllerBase> baseScript;
  float initY = 0;
  float moveTo = 0;
  bool stoped = false;
};
