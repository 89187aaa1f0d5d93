#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <filesystem>
#include <system_error>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/QuietStderr.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/EventMapper.h"
#include "engine/render/FrameDrawer.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/WindowManager.h"

namespace engine {

namespace {

/// A resizable window drawn by the graphics card where there is one, else on the CPU.
/// The level's fixed-shape view is centred with bars (see Camera).
class WindowBackend : public RenderBackend {
 public:
  ~WindowBackend() override {
    drawer_.reset();  // its textures belong to the renderer
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  bool Open(const WindowOptions& o, std::string* error) {
    options_ = o;
    auto fail = [&](const std::string& what) {
      if (error) *error = what;
      return false;
    };
    int videoFailed = 0;
    {
      // Display libraries probed on the way print their own complaints (a missing
      // XDG_RUNTIME_DIR, say); the outcome is told here in one line.
      QuietStderr quiet;
      videoFailed = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (videoFailed != 0)
      return fail(std::string("no display to open a window on (") + SDL_GetError() +
                  "); run with --headless to play without one");
    videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if (!o.allowDummyDriver && (name == "dummy" || name == "offscreen"))
      return fail("no display to open a window on (the video driver is \"" + name +
                  "\"); run with --headless to play without one");
    if (SDL_GetNumVideoDisplays() < 1)
      return fail("no display to open a window on; run with --headless to play without one");
    padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    std::error_code ec;
    if (padsStarted_ && !o.padMappingFile.empty() && std::filesystem::is_regular_file(o.padMappingFile, ec)) {
      const int added = SDL_GameControllerAddMappingsFromFile(o.padMappingFile.c_str());
      if (added < 0) Log::Warning("pad mappings in " + o.padMappingFile + " cannot be read: " + SDL_GetError());
      else Log::Debug(std::to_string(added) + " pad mappings from " + o.padMappingFile);
    }

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int width = std::max(160, o.width), height = std::max(90, o.height);
    FitOnScreen(width, height);
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    if (o.fullscreen) SetFullscreen(true);
    seenFullscreen_ = fullscreen_;

    const bool noGpu = o.renderer == WindowOptions::Renderer::Auto && !HasGpuDevice();
    if (noGpu) Log::Debug("no graphics device; drawing with the software renderer");
    if (o.renderer != WindowOptions::Renderer::Software && !noGpu) {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
      std::string gl = renderer_ ? GlRendererName() : std::string();
      if (renderer_ && o.renderer == WindowOptions::Renderer::Auto && IsSoftwareGlRenderer(gl)) {
        Log::Debug("the graphics driver draws on the CPU (" + gl + "); drawing with the software renderer instead");
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
      }
    }
    if (!renderer_) {
      // The software renderer presents through the window's own surface; a copy
      // through a texture would cost several milliseconds a frame.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) return fail(std::string("cannot draw into the window: ") + SDL_GetError());
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The software renderer's present does not wait for the display, whatever it says.
    vsync_ = !software_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Debug(std::string("drawing with the ") + info.name + " renderer" + (vsync_ ? ", vsync" : ""));
    vsyncAsked_ = o.vsync;
    drawer_ = std::make_unique<FrameDrawer>(renderer_, software_, 10);
    keepScreenOn_ = o.keepScreenOn;
    if (keepScreenOn_)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0)
      displayRate_ = mode.refresh_rate;
    UpdateScale();
    return true;
  }

  void PumpEvents(Input& input, WindowEvents& ev) override {
    UpdateScale();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
        continue;
      }
      if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        for (auto it = pads_.begin(); it != pads_.end(); ++it)
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
            SDL_GameControllerClose(*it);
            pads_.erase(it);
            mapper_.ReleasePad(input);  // its buttons' key-ups will never come
            break;
          }
        continue;
      }
      mapper_.Handle(e, input, ev);
    }
    mapper_.EndPump(ev);
    if (ev.toggleFullscreen) SetFullscreen(!fullscreen_);
  }

  void Render(SceneManager& scenes) override {
    last_ = &scenes;
    Platform* platform = scenes.context().platform;
    if (platform && platform->keepScreenOn() != keepScreenOn_) {
      keepScreenOn_ = platform->keepScreenOn();
      if (keepScreenOn_)
        SDL_DisableScreenSaver();
      else
        SDL_EnableScreenSaver();
    }
    if (platform) FollowPlatform(*platform);
    drawer_->Draw(scenes, ViewportSize());
    SDL_RenderPresent(renderer_);
    Pace(platform ? platform->targetFrameRate() : options_.targetFrameRate);
  }

  bool SaveScreenshot(const std::string& png, std::string* error) override {
    if (!last_) {
      if (error) *error = "nothing has been drawn yet";
      return false;
    }
    // Drawn again without presenting: what is on screen after a present is not kept.
    drawer_->Draw(*last_, ViewportSize());
    Vec2 size = ViewportSize();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    bool ok = s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, png.c_str()) == 0;
    if (!ok && error) *error = "cannot write " + png + ": " + SDL_GetError();
    if (s) SDL_FreeSurface(s);
    return ok;
  }

  bool HasWindow() const override { return true; }

  /// The platform's full screen and vsync wishes, applied once each time they change; a
  /// switch by F11 is told back to the platform as what the window now is.
  void FollowPlatform(Platform& platform) {
    if (platform.fullscreen() != seenFullscreen_) SetFullscreen(platform.fullscreen());
    if (platform.vsync() != vsyncAsked_) SetVsync(platform.vsync());
    platform.SetFullscreen(fullscreen_);
    seenFullscreen_ = fullscreen_;
  }

  void SetVsync(bool on) {
    vsyncAsked_ = on;
    fastFrames_ = 0;
    lastPresent_ = 0;
    // The software renderer's present never waits for the display.
    if (software_) return;
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0) vsync_ = on;
    else Log::Debug(std::string("cannot switch vsync: ") + SDL_GetError());
  }

  Vec2 ViewportSize() const override {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h))};
  }

 private:
  /// Full screen, or back to the window as it was. Without a window manager nothing
  /// resizes a window that goes full screen (SDL would then draw a frame of the
  /// screen's size into the window as it is, cut off): the window itself is made to
  /// cover the screen, so the frame is always sized from what the window really is.
  void SetFullscreen(bool on) {
    if (on == fullscreen_) return;
    fullscreen_ = on;
    if (on) {
      SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
      SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
      if (HasWindowManager(window_)) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
      }
      SDL_Rect screen;
      if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) return;
      covering_ = true;
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
      return;
    }
    if (covering_) {
      covering_ = false;
      SDL_SetWindowBordered(window_, SDL_TRUE);
    } else {
      SDL_SetWindowFullscreen(window_, 0);
    }
    // Without a window manager nothing gives the window its old size and place back.
    if (windowedW_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
  }

  /// A window larger than the screen's usable area (without its panels) opens smaller,
  /// keeping its shape: nothing of the game is cut off at the screen's edges. Sized before
  /// the window is made, so every renderer starts from the size it really has.
  static void FitOnScreen(int& w, int& h) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    if (w <= usable.w && h <= usable.h) return;
    const double scale = std::min(static_cast<double>(usable.w) / w, static_cast<double>(usable.h) / h);
    w = std::max(160, static_cast<int>(w * scale));
    h = std::max(90, static_cast<int>(h * scale));
  }

  /// False where the system plainly has no graphics device (Linux without a DRI render
  /// node), so OpenGL would only be a software rasterizer: it is not even loaded then.
  static bool HasGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
      if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
  }

  /// The OpenGL driver's own name of the renderer just made (GL_RENDERER), or "".
  static std::string GlRendererName() {
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (!context) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : std::string();
  }

  void UpdateScale() {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vec2 d = ViewportSize();
    mapper_.SetScale({d.x / static_cast<float>(std::max(1, ww)), d.y / static_cast<float>(std::max(1, wh))}, d);
  }

  /// Sleeps to keep to `fps` when presenting does not already wait for the display.
  void Pace(int fps) {
    Uint64 now = SDL_GetPerformanceCounter();
    double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    if (vsync_) {
      // Some displays (virtual ones, some compositors) return from a synced present at
      // once: after a second of frames at over twice the refresh rate, pace by the clock.
      if (lastPresent_ && static_cast<double>(now - lastPresent_) / freq < 0.5 / displayRate_) {
        if (++fastFrames_ > displayRate_) {
          vsync_ = false;
          Log::Debug("presenting does not wait for the display; pacing frames by the clock");
        }
      } else {
        fastFrames_ = 0;
      }
      lastPresent_ = now;
    }
    if (fps <= 0 || (vsync_ && fps >= displayRate_ - 1)) {
      next_ = now;
      return;
    }
    Uint64 period = static_cast<Uint64>(freq / fps);
    if (next_ == 0 || now > next_ + period) next_ = now;  // late, or the first frame: start again from now
    next_ += period;
    if (next_ > now) {
      // To the microsecond rather than in whole milliseconds: frames a millisecond
      // early or late would show as uneven motion at high rates (7 ms a frame at 144).
      const double seconds = static_cast<double>(next_ - now) / freq;
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
  }

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameDrawer> drawer_;
  std::vector<SDL_GameController*> pads_;
  EventMapper mapper_;
  SceneManager* last_ = nullptr;
  bool videoStarted_ = false, padsStarted_ = false;
  bool software_ = false, vsync_ = false, fullscreen_ = false, keepScreenOn_ = true;
  int displayRate_ = 60;
  int windowedW_ = 0, windowedH_ = 0, windowedX_ = SDL_WINDOWPOS_CENTERED, windowedY_ = SDL_WINDOWPOS_CENTERED;
  bool covering_ = false;  // full screen as a borderless window over the screen
  bool seenFullscreen_ = false;  // what the platform was last told
  bool vsyncAsked_ = true;
  Uint64 next_ = 0;
  Uint64 lastPresent_ = 0;
  int fastFrames_ = 0;
};

}  // namespace

bool ParseRendererChoice(std::string_view word, WindowOptions::Renderer& out) {
  std::string w(word);
  for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (w == "auto") out = WindowOptions::Renderer::Auto;
  else if (w == "software") out = WindowOptions::Renderer::Software;
  else if (w == "graphics") out = WindowOptions::Renderer::Graphics;
  else return false;
  return true;
}

bool IsSoftwareGlRenderer(std::string_view name) {
  std::string n(name);
  for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "lavapipe",
                          "gdi generic", "microsoft basic render"})
    if (n.find(cpu) != std::string::npos) return true;
  return false;
}

std::unique_ptr<RenderBackend> CreateWindowBackend(const WindowOptions& options, std::string* error) {
  auto backend = std::make_unique<WindowBackend>();
  if (!backend->Open(options, error)) return nullptr;
  return backend;
}

}  // namespace engine
