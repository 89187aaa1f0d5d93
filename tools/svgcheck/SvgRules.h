#pragma once

#include <string>
#include <vector>

namespace svgcheck {

/// Size of an SVG as its root element declares it.
struct SvgSize {
    int width = 0;   ///< width attribute, in pixels
    int height = 0;  ///< height attribute, in pixels
};

/// Checks an SVG's text against what the game's SVG loader can draw and the house
/// conventions (pixel width/height equal to a viewBox that starts at 0 0). Returns
/// one message per problem; fills `size` when the root element can be read.
std::vector<std::string> CheckSvgText(const std::string& text, SvgSize& size);

}  // namespace svgcheck
