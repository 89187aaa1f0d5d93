#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Context.h"
#include "engine/core/Math.h"
#include "engine/platform/WindowEvents.h"

namespace engine {

class Input;
class SceneManager;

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

/// How the game's window opens.
struct WindowOptions {
  std::string title = "Platformer";
  /// Pixels of the window (the game's reference size by default).
  int width = static_cast<int>(kDefaultReferenceSize.x);
  int height = static_cast<int>(kDefaultReferenceSize.y);
  bool fullscreen = false;
  /// Waits for the display's refresh when presenting.
  bool vsync = true;
  /// Frames a second when the game sets none through its Platform (0: unpaced). The
  /// loop sleeps to keep to it when vsync does not.
  int targetFrameRate = 60;
  /// Keeps the screen saver from starting while the game runs.
  bool keepScreenOn = true;
  /// Which renderer draws: Auto takes the graphics card's, unless the card's driver is
  /// itself a software rasterizer (a machine without a GPU), where SDL's own software
  /// renderer costs several times less CPU for the same frames.
  enum class Renderer { Auto, Software, Graphics };
  Renderer renderer = Renderer::Auto;
  /// Pad mappings in SDL's controller database format read at start, added to SDL's own
  /// database, when the file exists (a player's pad SDL does not know).
  std::string padMappingFile;
  /// Accepts SDL's dummy video driver (tests); otherwise it counts as no display.
  bool allowDummyDriver = false;
};

/// "auto", "software" or "graphics" (any case); false for another word.
bool ParseRendererChoice(std::string_view word, WindowOptions::Renderer& out);
/// True for the name of an OpenGL renderer that rasterizes on the CPU (llvmpipe,
/// softpipe, swrast, SwiftShader and the like).
bool IsSoftwareGlRenderer(std::string_view glRendererName);

/// Headless: draws nothing, reports a drawable of w x h (cameras shape their view by it).
std::unique_ptr<RenderBackend> CreateNullBackend(int w, int h);
/// Draws with the software renderer into a w x h image; SaveScreenshot writes it as PNG.
/// `onlyScreenshots`: frames are not drawn, only the one a screenshot saves.
std::unique_ptr<RenderBackend> CreateOffscreenBackend(int w, int h, bool onlyScreenshots = false);
/// A resizable window; nullptr with the reason in `error` when there is no display.
std::unique_ptr<RenderBackend> CreateWindowBackend(const WindowOptions& options, std::string* error);
/// Gives every scene its draw lists (see RenderSystem).
void InstallRender(SceneManager& scenes);

}  // namespace engine
