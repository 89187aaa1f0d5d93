#pragma once
#include <string>

namespace engine::tmx {

/// A picture referenced by a tile set, a tile of an image collection or an image layer.
struct TmxImage {
  /// The source as written in the file.
  std::string source;
  /// `source` joined to the folder of the file that names it (the map or the .tsx).
  std::string path;
  /// The size the file declares, in pixels (0 when not given).
  int width = 0;
  int height = 0;
  /// Colour treated as transparent ("ff00ff"), empty when none.
  std::string transparentColor;

  bool Empty() const { return source.empty(); }
};

}  // namespace engine::tmx
