#pragma once
#include <string>

#include "engine/tmx/TmxProperties.h"

namespace engine::tmx {

/// What every kind of layer has. Layers read from inside groups carry the group's
/// offset, opacity and visibility folded in.
struct TmxLayerInfo {
  int id = 0;
  std::string name;
  std::string type;  ///< "class" of newer files
  bool visible = true;
  float opacity = 1.0f;
  float offsetX = 0.0f;  ///< pixels
  float offsetY = 0.0f;
  TmxProperties properties;
};

}  // namespace engine::tmx
