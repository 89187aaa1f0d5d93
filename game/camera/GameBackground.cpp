/*
 * Picks the two background sprite names in use from the level number or the bonus area. The normal
 * pair is kept aside while a bonus area is shown, so resetBackground can bring it back. A list
 * with fewer than two names is ignored and the current pair stays.
 */
#include "game/camera/GameBackground.h"

#include "game/state/GameManager.h"

void GameBackground::SetTheback1Andback2() {
  int level = GameManager::Instance().CurrentLevel;
  const Pair* pair = nullptr;
  if (level >= 1 && level <= 80) {
    // Tested first, so level 20 takes the castle pair rather than world1.
    if (level % 10 == 0) pair = &castle;
    else if (level <= 20) pair = &world1;
    else if (level <= 40) pair = &world2;
    else if (level <= 60) pair = &world3;
    else pair = &world4;
  }
  if (pair && pair->size() >= 2) {
    back1 = (*pair)[0];
    back2 = (*pair)[1];
  }
  normalBack1_ = back1;
  normalBack2_ = back2;
}

void GameBackground::setBonusBackground(Enums::BonusLevelType type) {
  // Saves the pair in use, so call resetBackground before entering another bonus area, or the
  // bonus pair becomes the normal one.
  normalBack1_ = back1;
  normalBack2_ = back2;
  const Pair* pair = nullptr;
  switch (type) {
    case Enums::BonusLevelType::Underground: pair = &bonus1; break;
    case Enums::BonusLevelType::Water: pair = &bonus3; break;
    case Enums::BonusLevelType::Clouds: pair = &bonus2; break;
  }
  if (pair && pair->size() >= 2) {
    back1 = (*pair)[0];
    back2 = (*pair)[1];
  }
}

void GameBackground::resetBackground() {
  back1 = normalBack1_;
  back2 = normalBack2_;
}

void GameBackground::SetSprites(const std::vector<std::string>& backs) {
  if (backs.size() < 2) return;
  back1 = backs[0];
  back2 = backs[1];
}
