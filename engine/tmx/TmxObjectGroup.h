#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/tmx/TmxObject.h"
#include "engine/tmx/TmxProperties.h"

namespace engine::tmx {

/// An object layer. Layers read from inside groups carry the group's offset, opacity
/// and visibility folded in.
struct TmxObjectGroup {
  int id = 0;
  std::string name;
  std::string type;  ///< "class" of newer files
  bool visible = true;
  float opacity = 1.0f;
  float offsetX = 0.0f;  ///< pixels
  float offsetY = 0.0f;
  std::string color;
  TmxProperties properties;
  /// The objects in map order (the order of the file, whatever the draw order).
  std::vector<TmxObject> objects;

  /// The first object named `name`, or nullptr.
  const TmxObject* FindObject(std::string_view name) const;
};

}  // namespace engine::tmx
