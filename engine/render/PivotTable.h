#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

/// Reads a pivot table: a JSON object whose keys are sprite names and whose values are
/// [x, y] fractions from the bottom-left corner, e.g. { "player/idle_0": [0.5, 0.0] }.
/// False with "line N: what is wrong" in `error`; `out` then holds nothing new.
bool ParsePivotTable(std::string_view text, std::map<std::string, Vec2, std::less<>>& out, std::string& error);

}  // namespace engine
