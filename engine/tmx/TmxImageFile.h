#pragma once
#include <string>
#include <string_view>

namespace engine::tmx {

struct TmxMap;

/// Reads the pixel size of a PNG (from its header) or an SVG (its viewBox, or its width
/// and height when it has none) from the file's bytes. False with the reason in `error`.
bool ReadImageSize(std::string_view bytes, int& width, int& height, std::string& error);

/// Names the first picture of the map's tile sets that is not a readable file on disk
/// ("<map>: tile set "world1", tile 3: picture "a.svg" is missing (<path>)"), or returns
/// an empty string when every picture is there.
std::string MissingTilePicture(const TmxMap& map);

}  // namespace engine::tmx
