/*
 * Checks how a camera fits its view into targets of different shapes, converts between world and
 * screen points, decides what is visible and is found as the main one. Cases that need a target
 * set its size directly on the render system and read the camera's answers, so no pixel is looked
 * at. World y points up and screen y down, which is why the top of a view is its y plus its
 * height.
 */
#include "RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

using CameraTest = RenderFixture;

TEST_F(CameraTest, AFixedViewKeepsItsShapeInsideAnyTargetWithBarsWhereTheShapesDiffer) {
  Camera& cam = AddCamera(8);  // the level: 16 units high, 19:11
  // pixels is the part of the target the view fills. For 1280 x 800 the full width needs 1280 * 11
  // / 19 = 741 rows; the 59 left over are split in whole pixels, 29 above and 30 below.
  struct Case {
    Vec2 target;
    Rect pixels;
  } cases[] = {
      {{760, 440}, {0, 0, 760, 440}},      // same shape: no bars
      {{1280, 741}, {0, 0, 1280, 741}},    // the default window, 19:11 to the pixel
      {{1280, 800}, {0, 29, 1280, 741}},   // taller: bars above and below
      {{1000, 440}, {120, 0, 760, 440}},   // wider: bars left and right
  };
  for (const Case& c : cases) {
    RenderSystem::Of(scene()).SetTargetSize(c.target);
    Rect px = cam.pixelRect();
    EXPECT_EQ(px.x, c.pixels.x) << c.target.x << "x" << c.target.y;
    EXPECT_EQ(px.y, c.pixels.y) << c.target.x << "x" << c.target.y;
    EXPECT_EQ(px.w, c.pixels.w) << c.target.x << "x" << c.target.y;
    EXPECT_EQ(px.h, c.pixels.h) << c.target.x << "x" << c.target.y;
    Rect view = cam.viewRect();  // the world seen does not depend on the target
    EXPECT_FLOAT_EQ(view.h, 16);
    EXPECT_FLOAT_EQ(view.w, 16 * 19.0f / 11.0f);
  }
}

TEST_F(CameraTest, WithoutAProjectionOfItsOwnTheViewTakesTheTargetsShape) {
  auto& go = scene().CreateObject("cam");
  auto& cam = go.AddComponent<Camera>();
  cam.orthographicSize = 5;
  RenderSystem::Of(scene()).SetTargetSize({1000, 500});
  // The orthographic size is half the view's height, so 500 px show 10 units: 50 px a unit, and
  // 1000 px of width show 20 units.
  EXPECT_FLOAT_EQ(cam.aspect(), 2);
  EXPECT_FLOAT_EQ(cam.viewRect().w, 20);
  EXPECT_EQ(cam.pixelRect().w, 1000);
  EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 50);
}

TEST_F(CameraTest, ScreenAndWorldPointsMapBothWaysThroughTheBarredView) {
  Camera& cam = AddCamera(8, {13.8f, 0, -10});
  RenderSystem::Of(scene()).SetTargetSize({1280, 800});  // bars of 29 px above and below
  Rect view = cam.viewRect();
  Vec2 topLeft = cam.WorldToScreenPoint({view.x, view.y + view.h, 0});
  EXPECT_NEAR(topLeft.x, 0, 1e-3);
  EXPECT_NEAR(topLeft.y, 29, 1e-3);
  Vec2 centre = cam.WorldToScreenPoint({13.8f, 0, 0});
  EXPECT_NEAR(centre.x, 640, 1e-3);
  EXPECT_NEAR(centre.y, 29 + 741 / 2.0f, 1e-3);
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{20.5f, -7.25f, 0}, Vec3{1, 7.9f, 0}}) {
    Vec3 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
  }
}

TEST_F(CameraTest, VisibilityIsOverlapWithTheViewAndIgnoresTheTarget) {
  Camera& cam = AddCamera(8);  // x in [-13.82, 13.82], y in [-8, 8]
  auto& near = AddSprite("sprites/red", {13.5f, 0, 0});   // reaches past the right edge
  auto& far = AddSprite("sprites/red", {14.5f, 0, 0});    // left edge at 14: outside
  auto& below = AddSprite("sprites/red", {0, -8.6f, 0});  // top edge at -8.1: outside
  // The second target is far taller than wide; a check against the whole target instead of the
  // view would count the sprite below as seen.
  for (Vec2 target : {Vec2{760, 440}, Vec2{200, 2000}}) {
    RenderSystem::Of(scene()).SetTargetSize(target);
    EXPECT_TRUE(near.isVisible());
    EXPECT_FALSE(far.isVisible());
    EXPECT_FALSE(below.isVisible());
  }
  near.SetEnabled(false);
  EXPECT_FALSE(near.isVisible()) << "a disabled renderer is not seen";
  near.SetEnabled(true);
  cam.gameObject().SetActive(false);
  EXPECT_FALSE(near.isVisible()) << "no active main camera, nothing is seen";
}

TEST_F(CameraTest, TheMainCameraIsCachedAndFoundAgainOnceDestroyed) {
  EXPECT_EQ(Camera::main(scenes), nullptr);
  AddCamera(5, {0, 0, -10}, /*mainCamera=*/false);
  EXPECT_EQ(Camera::main(scenes), nullptr) << "an untagged camera is not the main one";
  Camera& first = AddCamera();
  EXPECT_EQ(Camera::main(scenes), &first);
  Camera& second = AddCamera();
  EXPECT_EQ(Camera::main(scenes), &first) << "kept until destroyed";
  scenes.Destroy(&first.gameObject());
  // The lookup is made only after a whole frame, so that the destruction, like the scene load
  // further down, has been carried out by then.
  Frame();
  EXPECT_EQ(Camera::main(scenes), &second);
  scenes.LoadScene("Other");
  Frame();
  EXPECT_EQ(Camera::main(scenes), nullptr) << "gone with its scene";
}

}  // namespace
