#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Input;
class SceneManager;

/// What the window reported since the last frame.
struct WindowEvents {
  bool quit = false;
  int pause = 0;  // +1 lost focus or minimised, -1 regained
  bool toggleFullscreen = false;
};

/// Draws the frame: a window, an offscreen image, or nothing (headless).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// Window backends only: feeds keys and pointers to `input`.
  virtual void PumpEvents(Input& /*input*/, WindowEvents& /*ev*/) {}
  /// Draws the active scene and the kept objects.
  virtual void Render(SceneManager& scenes) = 0;
  virtual bool SaveScreenshot(const std::string& /*png*/, std::string* error) {
    if (error) *error = "this backend keeps no image";
    return false;
  }
  virtual bool HasWindow() const { return false; }
  /// Pixels of the drawable.
  virtual Vec2 ViewportSize() const = 0;
};

}  // namespace engine
