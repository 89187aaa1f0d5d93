#pragma once
#include <string>

namespace engine {
class SceneManager;
}

/// Pixels per tile of a map picture unless asked otherwise (a quarter of the game's art).
inline constexpr int kMapPictureTilePixels = 16;

/// Turns the built level's main camera to the whole map, tile layers, objects and the
/// bonus area to its right included, drawn as the game draws them; the interface and the
/// parallax background, which belong to the view and not to the map, are left out.
/// False, with the reason, when the active scene has no built level or no camera.
bool FrameWholeMap(engine::SceneManager& scenes, std::string* error);
