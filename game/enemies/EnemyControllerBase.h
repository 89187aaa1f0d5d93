#pragma once
#include "engine/core/Component.h"

/// The behaviour every enemy shares. For now it carries what the level builder reads
/// (the placement lift) and the flags other objects look at; walking, hits and death
/// come with the enemy behaviour.
class EnemyControllerBase : public engine::Component {
 public:
  float adjustYPos = 0;
  int score = 100;
  bool isBoss = false;
  bool isKillable = true;
  bool isKillableByStomp = true;
};
