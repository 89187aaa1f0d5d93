#pragma once
#include <SDL.h>

namespace engine {

/// False when the window's desktop plainly has no window manager (an X server without
/// one): nothing then resizes a window asked to go full screen, and SDL would draw a
/// frame of the screen's size into the window as it is. True where it cannot tell.
bool HasWindowManager(SDL_Window* window);

}  // namespace engine
