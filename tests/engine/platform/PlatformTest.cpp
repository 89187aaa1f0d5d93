/*
 * Checks where the engine meets the host system: which addresses may be opened, what the headless
 * platform records, how a window backend starts and draws on SDL's dummy video driver, and how a
 * renderer is chosen. The window tests set an environment variable that stays set for the rest of
 * the process, and the backend reads its input from SDL's own event queue.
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

TEST(Platform, OnlyWellFormedAddressesAreHandedOn) {
  // A scheme is needed and must begin with a letter, but it need not be a web one, nor be followed
  // by slashes, as the mailto row shows. Spaces, quotes and line breaks are refused.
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
  // Its characters are all ordinary, so the length of 3008 is what gets it refused.
  EXPECT_FALSE(IsOpenableUrl("https://" + std::string(3000, 'a')));
}

TEST(Platform, HeadlessRecordsWhatItWouldOpen) {
  HeadlessPlatform p({1280, 741});
  EXPECT_TRUE(p.OpenUrl("market://details?id=com.example.game"));
  // Empties the log first, so the message found below can only come from the refused call.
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
  // Default options do not accept the dummy driver, so it counts as having no display: the result
  // is null and the reason is left in `error`.
  auto w = CreateWindowBackend({}, &error);
  EXPECT_EQ(w, nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

TEST(WindowBackend, OnTheDummyDriverItOpensPumpsAndDraws) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  WindowOptions o;
  o.allowDummyDriver = true;
  o.width = 380;
  o.height = 220;
  o.targetFrameRate = 0;
  std::string error;
  auto w = CreateWindowBackend(o, &error);
  ASSERT_NE(w, nullptr) << error;
  EXPECT_TRUE(w->HasWindow());
  EXPECT_EQ(w->ViewportSize(), (Vec2{380, 220}));
  Input input;
  WindowEvents ev;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_z;
  // SDL copies the event into its queue, so `e` can be cleared and used again for the next one.
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  w->PumpEvents(input, ev);
  // The key press is queried after BeginFrame, as in a real frame; the quit flag comes straight
  // from the pump.
  input.BeginFrame();
  EXPECT_TRUE(ev.quit);
  EXPECT_TRUE(input.GetKeyDown(Key::Z));
  Context ctx;
  SceneManager scenes(ctx);
  // An empty scene is enough, since only drawing a frame and saving it are tested.
  scenes.Register("S", [](Scene&) {});
  scenes.LoadSceneNow("S");
  w->Render(scenes);
  EXPECT_TRUE(w->SaveScreenshot(std::string(GAME_BINARY_DIR) + "/window-test.png", &error)) << error;
}

}  // namespace

namespace {

TEST(RendererChoiceTest, SoftwareGlDriversAreKnownAndTheSettingIsRead) {
  for (const char* cpu : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "Mesa X11 swrast",
                          "Google SwiftShader", "GDI Generic"})
    EXPECT_TRUE(engine::IsSoftwareGlRenderer(cpu)) << cpu;
  // The AMD name contains "LLVM" as well, so that word alone must not mark a driver as software.
  // An empty name counts as not software.
  for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce RTX 3060/PCIe/SSE2",
                          "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", "Apple M1", ""})
    EXPECT_FALSE(engine::IsSoftwareGlRenderer(gpu)) << gpu;
  using R = engine::WindowOptions::Renderer;
  // Starts at a value other than Auto, so the first check proves that the result was written. The
  // capital in "Software" shows that case does not matter there.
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
