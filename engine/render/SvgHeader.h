#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

/// Reads the size an SVG declares from its <svg> element without drawing it: the
/// viewBox's width and height, or the width and height attributes when there is no
/// viewBox. False with the reason in `error` when the text has no usable size.
bool ReadSvgSize(std::string_view text, Vec2& pixels, std::string& error);

/// Reads a PNG's width and height from its header. False with the reason in `error`.
bool ReadPngSize(std::string_view bytes, Vec2& pixels, std::string& error);

}  // namespace engine
