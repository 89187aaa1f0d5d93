/*
 * Sends score and coin changes either to the menus controller or straight to GameManager, one or
 * the other, so no amount is counted twice.
 */
#include "game/ui/ScoreChanges.h"

#include "game/state/GameManager.h"
#include "game/ui/GameMenusController.h"

void AddScore(int points) {
  GameManager& gm = GameManager::Instance();
  if (GameMenusController* menus = gm.gameMenusController.get()) menus->UpdateScoreText(points, false);
  else gm.score += points;
}

void AddCoins(int coins) {
  GameManager& gm = GameManager::Instance();
  if (GameMenusController* menus = gm.gameMenusController.get()) menus->UpdateCoinsText(coins, false);
  else gm.coins += coins;
}
