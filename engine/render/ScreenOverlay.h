#pragma once

namespace engine {

class Painter;

/// Something drawn on top of every camera, in target pixels: the interface. A scene
/// system that also derives from ScreenOverlay is drawn after the world, kept scene
/// first, then the loaded one.
class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  virtual void DrawOverlay(Painter& painter) = 0;
};

}  // namespace engine
