// The pipe and balloon transitions into and out of the bonus areas. They come with the
// bonus-area behaviour; the squat already knows when it stands over a pipe mouth.
#include "game/player/PlayerController.h"

void PlayerController::StartPipeDescent() {}

// The balloon is touchable once it has come down; the ride itself comes with the clouds
// area, so touching it does nothing yet.
void PlayerController::BaloonContact(engine::GameObject&) {}
