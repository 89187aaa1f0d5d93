#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace svgcheck {

/// One picture on the contact sheet.
struct SheetEntry {
    SDL_Surface* image = nullptr;       ///< RGBA32, owned by the caller
    std::string label;                  ///< shown under the picture
    std::optional<SDL_FPoint> pivot;    ///< fractions of width/height from the bottom-left
};

/// Lays the pictures out on a grid of `cell`-pixel squares over a checkerboard, each
/// shrunk to fit (never enlarged), labelled, with a cross on the pivot when given.
/// Returns a new RGBA32 surface, or null when SDL runs out of memory.
SDL_Surface* BuildSheet(const std::vector<SheetEntry>& entries, int columns, int cell);

}  // namespace svgcheck
