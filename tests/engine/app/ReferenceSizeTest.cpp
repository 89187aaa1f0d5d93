#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

// The size the game is laid out for is one option: the headless screen and drawable,
// the interface's first viewport and a canvas that names no reference all follow it.
TEST(ReferenceSize, OneOptionSetsTheScreenTheDrawableAndTheCanvases) {
  for (Vec2 size : {kDefaultReferenceSize, Vec2{800, 600}}) {
    AppOptions opt;
    opt.prefsDir = ::testing::TempDir() + "/reference-size-prefs";
    opt.referenceSize = size;
    App app(opt);
    Canvas* canvas = nullptr;
    app.scenes().Register("S", [&](Scene& s) { canvas = &s.CreateObject("c").AddComponent<Canvas>(); });
    app.scenes().LoadSceneNow("S");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(app.context().referenceSize, size);
    EXPECT_EQ(app.platform().ScreenSize(), size);
    EXPECT_EQ(app.renderBackend()->ViewportSize(), size);
    EXPECT_EQ(UiSystem::Of(app.scenes()).viewport(), size);
    EXPECT_EQ(canvas->referenceResolution, size);
  }
}
