#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/tmx/TmxObject.h"
#include "engine/tmx/TmxLayerInfo.h"

namespace engine::tmx {

/// An object layer. Layers read from inside groups carry the group's offset, opacity
/// and visibility folded in.
struct TmxObjectGroup : TmxLayerInfo {
  std::string color;
  /// The objects in map order (the order of the file, whatever the draw order).
  std::vector<TmxObject> objects;

  /// The first object named `name`, or nullptr.
  const TmxObject* FindObject(std::string_view name) const;
};

}  // namespace engine::tmx
