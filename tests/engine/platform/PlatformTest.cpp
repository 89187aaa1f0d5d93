/*
 * Checks the layer between the game and the system: which addresses may be opened, how a window
 * behaves on SDL's dummy video driver, which OpenGL renderer names count as software, and how a
 * pad drives the keys. The window tests set SDL_VIDEODRIVER before they create a backend, because
 * SDL reads it when its video starts. Input goes the whole way round: an event is queued or a
 * virtual button set, PumpEvents passes it to Input and WindowEvents, and BeginFrame has to run
 * before the keys are read.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/RenderBackend.h"

using namespace engine;

namespace {

// An address needs a scheme that starts with a letter, but not the two slashes: the mail case has
// none. A blank, a quote or a line break spoils an address that begins well.
TEST(Platform, OnlyWellFormedAddressesAreHandedOn) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://example.com/privacy", true},
      {"market://details?id=com.example.game", true},
      {"mailto:someone@example.com", true},
      {"", false},
      {"example.com", false},
      {"://nothing", false},
      {"https://example.com/a b", false},
      {"https://example.com/\"; rm -rf", false},
      {"https://example.com/\n", false},
      {"1http://x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.ok) << c.url;
  // Well formed apart from its length, 8 + 3000 characters, so only a limit on length can refuse
  // it.
  EXPECT_FALSE(IsOpenableUrl("https://" + std::string(3000, 'a')));
}

TEST(Platform, HeadlessRecordsWhatItWouldOpen) {
  HeadlessPlatform p({1280, 741});
  EXPECT_TRUE(p.OpenUrl("market://details?id=com.example.game"));
  // Emptied first, so that the message found below can only come from the refused call.
  Log::ClearRecord();
  EXPECT_FALSE(p.OpenUrl("not an address"));
  EXPECT_TRUE(Log::Contains("cannot open \"not an address\""));
  ASSERT_EQ(p.openedUrls().size(), 1u);
  EXPECT_EQ(p.openedUrls()[0], "market://details?id=com.example.game");
  EXPECT_EQ(p.ScreenSize(), (Vec2{1280, 741}));
  p.SetTargetFrameRate(30);
  p.SetKeepScreenOn(false);
  EXPECT_EQ(p.targetFrameRate(), 30);
  EXPECT_FALSE(p.keepScreenOn());
  DesktopPlatform desktop;
  EXPECT_FALSE(desktop.OpenUrl("a b")) << "refused before anything is launched";
}

TEST(WindowBackend, WithoutADisplayItSaysSoAndPointsToHeadless) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  // The empty options do not ask for the dummy driver, so it counts as no display and creation
  // fails with a null pointer and a reason.
  auto w = CreateWindowBackend({}, &error);
  EXPECT_EQ(w, nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

/// A small window on SDL's dummy driver, unpaced.
WindowOptions DummyWindowOptions() {
  WindowOptions o;
  o.allowDummyDriver = true;
  o.width = 380;
  o.height = 220;
  o.targetFrameRate = 0;
  return o;
}

TEST(WindowBackend, OnTheDummyDriverItOpensPumpsAndDraws) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  auto w = CreateWindowBackend(DummyWindowOptions(), &error);
  ASSERT_NE(w, nullptr) << error;
  EXPECT_TRUE(w->HasWindow());
  EXPECT_EQ(w->ViewportSize(), (Vec2{380, 220}));
  Input input;
  WindowEvents ev;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_z;
  SDL_PushEvent(&e);
  // SDL_PushEvent copies the event into its queue, so the same variable can be cleared and used
  // again.
  e = {};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  w->PumpEvents(input, ev);
  input.BeginFrame();
  EXPECT_TRUE(ev.quit);
  EXPECT_TRUE(input.GetKeyDown(Key::Z));
  Context ctx;
  SceneManager scenes(ctx);
  scenes.Register("S", [](Scene&) {});
  scenes.LoadSceneNow("S");
  w->Render(scenes);
  EXPECT_TRUE(w->SaveScreenshot(std::string(GAME_BINARY_DIR) + "/window-test.png", &error)) << error;
}

// The window shrinks by the smaller of the two ratios and fractions are cut off: 1280 x 741 gives
// min(1024/1280, 768/741) = 0.8, so 1024 x 592.8 becomes 1024 x 592. For 800 x 1600 the height
// decides: 768/1600 = 0.48 gives 384 x 768. A window that fits is not enlarged.
TEST(WindowBackend, AWindowLargerThanTheScreenIsMadeToFitKeepingItsShape) {
  // SDL's dummy display is 1024 x 768.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  struct Case {
    int w, h;
    Vec2 opened;
  };
  const Case cases[] = {
      {1280, 741, {1024, 592}},  // the game's own size, on a small screen
      {800, 1600, {384, 768}},   // too tall
      {380, 220, {380, 220}},    // fits: left as asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    WindowOptions o = DummyWindowOptions();
    o.width = c.w;
    o.height = c.h;
    std::string error;
    auto w = CreateWindowBackend(o, &error);
    ASSERT_NE(w, nullptr) << error;
    EXPECT_EQ(w->ViewportSize(), c.opened);
  }
}

}  // namespace

namespace {

TEST(RendererChoiceTest, SoftwareGlDriversAreKnownAndTheSettingIsRead) {
  for (const char* cpu : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "Mesa X11 swrast",
                          "Google SwiftShader", "GDI Generic"})
    EXPECT_TRUE(engine::IsSoftwareGlRenderer(cpu)) << cpu;
  // Hardware names may share words with the software ones: the AMD string mentions LLVM and the
  // Intel one Mesa, so neither word alone may decide.
  for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce RTX 3060/PCIe/SSE2",
                          "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", "Apple M1", ""})
    EXPECT_FALSE(engine::IsSoftwareGlRenderer(gpu)) << gpu;
  using R = engine::WindowOptions::Renderer;
  R r = R::Graphics;
  EXPECT_TRUE(engine::ParseRendererChoice("auto", r));
  EXPECT_EQ(r, R::Auto);
  EXPECT_TRUE(engine::ParseRendererChoice("Software", r));
  EXPECT_EQ(r, R::Software);
  EXPECT_TRUE(engine::ParseRendererChoice("graphics", r));
  EXPECT_EQ(r, R::Graphics);
  EXPECT_FALSE(engine::ParseRendererChoice("fast", r));
  EXPECT_EQ(r, R::Graphics) << "left as it was";
}

}  // namespace

namespace {

/// A pad plugged into the running window: SDL's virtual joystick stands in for one, with
/// SDL's own game controller mapping, and goes through the window's real event pump.
struct VirtualPad {
  int device = -1;
  SDL_Joystick* joystick = nullptr;
  VirtualPad() {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // As many axes and buttons as SDL's controller enums have, so that Button can pass a
    // controller button as the joystick's button index.
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "test pad";
    device = SDL_JoystickAttachVirtualEx(&d);
    if (device >= 0) joystick = SDL_JoystickOpen(device);  // to set its buttons
  }
  ~VirtualPad() { Unplug(); }
  // SDL applies the new state at its next joystick update, so the event turns up in the pump that
  // follows.
  void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0); }
  // The handle is closed before its device is detached. Both fields are reset, so the destructor
  // can call this again after a test has done so, and nothing happens.
  void Unplug() {
    if (joystick) SDL_JoystickClose(joystick);
    joystick = nullptr;
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    device = -1;
  }
};

TEST(WindowBackend, APadPluggedInWhileRunningDrivesTheGameAndUnpluggedLetsGo) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The dummy driver's window never has the focus, and SDL keeps pads' events from
  // windows without it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  std::string error;
  auto w = CreateWindowBackend(DummyWindowOptions(), &error);
  ASSERT_NE(w, nullptr) << error;
  Input input;
  // Jump rebound to the pad's Y: the table is what the pump follows.
  input.bindings().pad[static_cast<std::size_t>(Key::Space)] = {SDL_CONTROLLER_BUTTON_Y, -1};
  WindowEvents ev;
  auto pump = [&] {
    ev = {};
    w->PumpEvents(input, ev);
    input.BeginFrame();
  };
  pump();
  // Made after w and so destroyed before it: the pad is detached while the window still exists.
  VirtualPad pad;
  ASSERT_GE(pad.device, 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(pad.device)) << "SDL maps a virtual pad of the controller kind";
  pump();  // plugged in: the window opens it

  pad.Button(SDL_CONTROLLER_BUTTON_Y, true);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  pump();
  EXPECT_TRUE(input.GetKeyDown(Key::Space)) << "the rebound button jumps";
  EXPECT_TRUE(input.GetKey(Key::Right)) << "the d-pad walks";
  EXPECT_TRUE(input.GetKey(Key::NavRight)) << "and moves the focus";
  pad.Button(SDL_CONTROLLER_BUTTON_Y, false);
  pump();
  EXPECT_FALSE(input.GetKey(Key::Space));
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  pump();
  EXPECT_TRUE(input.GetKeyDown(Key::Return)) << "A presses the focused button";
  EXPECT_FALSE(input.GetKey(Key::Space)) << "A no longer jumps";

  pad.Unplug();  // with the d-pad and A still held
  pump();
  EXPECT_FALSE(input.GetKey(Key::Right)) << "what the pad held is let go";
  EXPECT_FALSE(input.GetKey(Key::NavRight));
  EXPECT_FALSE(input.GetKey(Key::Return));

  VirtualPad again;  // plugged in again, it works again
  ASSERT_GE(again.device, 0) << SDL_GetError();
  // The new pad has to be opened by a pump before its button is pressed.
  pump();
  again.Button(SDL_CONTROLLER_BUTTON_Y, true);
  pump();
  EXPECT_TRUE(input.GetKeyDown(Key::Space));
}

}  // namespace
