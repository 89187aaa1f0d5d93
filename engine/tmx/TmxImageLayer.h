#pragma once
#include <string>

#include "engine/tmx/TmxImage.h"
#include "engine/tmx/TmxLayerInfo.h"

namespace engine::tmx {

/// A layer that shows one picture. Layers read from inside groups carry the group's
/// offset, opacity, parallax and visibility folded in.
struct TmxImageLayer : TmxLayerInfo {
  float parallaxX = 1.0f;
  float parallaxY = 1.0f;
  bool repeatX = false;
  bool repeatY = false;
  TmxImage image;
};

}  // namespace engine::tmx
