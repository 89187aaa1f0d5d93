// Text drawn in the world by the cameras: where it lands, fading, leaving the view.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldText.h"

namespace {

// Builds a scene with one camera and one text, draws it into a 640 x 360 target and judges the
// result by counting bright pixels on the black background.
struct WorldTextTest : ::testing::Test {
  engine::Context ctx;
  engine::SceneManager scenes{ctx};
  engine::OffscreenBackend screen{640, 360};
  // Filled in by the scene's builder below and owned by that scene, so it is valid only while the
  // scene is loaded.
  engine::WorldText* text = nullptr;

  WorldTextTest() {
    // Rendering is installed before the scene loads, and the builder runs only inside
    // LoadSceneNow.
    engine::InstallRender(scenes);
    scenes.Register("S", [this](engine::Scene& s) {
      auto& cam = s.CreateObject("cam");
      cam.SetTag("MainCamera");
      auto& c = cam.AddComponent<engine::Camera>();
      c.orthographicSize = 4.5f;  // 16 x 9 units: 40 px a unit
      c.backgroundColor = {0, 0, 0, 1};
      auto& label = s.CreateObject("FinishScoreText");
      label.transform().SetPosition({4, 2, 0});
      text = &label.AddComponent<engine::WorldText>();
      text->SetText("2000");
      text->SetSize(1);
    });
    scenes.LoadSceneNow("S");
  }
  /// Bright pixels in a box of the target.
  int Bright(int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        // A pixel counts only if red, green and blue are all above 128. The black background never
        // does, nor do the faint edges of white glyphs.
        SDL_Color c = screen.Pixel(x, y);
        if (c.r > 128 && c.g > 128 && c.b > 128) ++n;
      }
    return n;
  }
};

// With the view's centre at pixel (320, 180) and 40 px a unit, x is 320 + 4 * 40 = 480 and y is
// 180 - 2 * 40 = 100, because world y points up and pixel y down.
TEST_F(WorldTextTest, DrawnCentredOnItsObjectAtItsWorldSize) {
  if (!std::filesystem::exists(engine::UiSystem::Of(scenes).fonts().defaultFile(true)))
    GTEST_SKIP() << "fonts-dejavu-core is missing";
  screen.Render(scenes);
  // World (4, 2) is pixel (480, 100); a line is 40 px high.
  EXPECT_GT(Bright(440, 80, 80, 40), 80);
  // The line covers rows 80 to 120, so starting at 125 leaves a margin of 5 px.
  EXPECT_EQ(Bright(440, 125, 80, 40), 0) << "nothing below the line";
  EXPECT_EQ(Bright(100, 80, 80, 40), 0) << "nor elsewhere";

  text->color = {1, 1, 1, 0};
  screen.Render(scenes);
  EXPECT_EQ(Bright(440, 80, 80, 40), 0) << "faded out";

  text->color = engine::Color::White();
  // The view reaches only 8 units to each side, so x = 40 is far outside. The colour is made
  // opaque again first, so that only the position can hide the text.
  text->transform().SetPosition({40, 2, 0});
  screen.Render(scenes);
  EXPECT_EQ(Bright(0, 0, 640, 360), 0) << "out of the view";

  // Back inside the view, so an empty picture is due to the empty string and not to the position.
  text->transform().SetPosition({-4, -2, 0});
  text->SetText("");
  screen.Render(scenes);
  EXPECT_EQ(Bright(0, 0, 640, 360), 0) << "an empty text draws nothing";
}

}  // namespace
