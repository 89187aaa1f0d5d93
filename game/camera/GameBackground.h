#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/state/Enums.h"

/// On the main camera: the background sprite pairs of every world, the castle levels
/// and the three bonus areas, and the pair in use. A pair is [near layer, far layer].
class GameBackground : public engine::Component {
 public:
  using Pair = std::vector<std::string>;
  Pair world1, world2, world3, world4, castle, bonus1, bonus2, bonus3;
  std::string back1, back2;

  void Awake() override { SetTheback1Andback2(); }
  /// Chooses the level's pair from the current level.
  void SetTheback1Andback2();
  void setBonusBackground(Enums::BonusLevelType type);
  void resetBackground();
  std::vector<std::string> GetSprites() const { return {back1, back2}; }
  void SetSprites(const std::vector<std::string>& backs);

 private:
  std::string normalBack1_, normalBack2_;
};
