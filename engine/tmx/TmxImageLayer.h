#pragma once
#include <string>

#include "engine/tmx/TmxImage.h"
#include "engine/tmx/TmxProperties.h"

namespace engine::tmx {

/// A layer that shows one picture. Layers read from inside groups carry the group's
/// offset, opacity, parallax and visibility folded in.
struct TmxImageLayer {
  int id = 0;
  std::string name;
  std::string type;  ///< "class" of newer files
  bool visible = true;
  float opacity = 1.0f;
  float offsetX = 0.0f;  ///< pixels
  float offsetY = 0.0f;
  float parallaxX = 1.0f;
  float parallaxY = 1.0f;
  bool repeatX = false;
  bool repeatY = false;
  TmxImage image;
  TmxProperties properties;
};

}  // namespace engine::tmx
