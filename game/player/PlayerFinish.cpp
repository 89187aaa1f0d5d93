// The level finish: the slide down the flag pole, the walk to the castle, the results
// and the level-complete panel. They come with the level-finish behaviour; until then
// the operation exists for the boss that ends its level.
#include "game/player/PlayerController.h"

void PlayerController::LevelFinished(bool /*gameComplete*/) {}
