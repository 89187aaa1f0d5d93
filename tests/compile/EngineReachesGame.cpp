// Compiled with an engine library's include path by the EngineBoundary test, which expects
// it to fail: the game's headers must not be reachable from engine code.
#include "engine/core/Component.h"
#include "game/state/GameManager.h"
