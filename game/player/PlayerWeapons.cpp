// The player's weapons. The projectiles, their counters and the fire buttons come with
// the weapons behaviour; until then the operations exist for their callers and do
// nothing.
#include "game/player/PlayerController.h"

void PlayerController::Shot() {}
void PlayerController::Shot_Leaser() {}
void PlayerController::Shot_Fire_flame() {}
void PlayerController::Shot_Boom() {}
void PlayerController::SetWeaponsVar() {}
void PlayerController::UpdateBulletControllersVisibility() {}
