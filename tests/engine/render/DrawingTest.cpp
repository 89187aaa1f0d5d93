/*
 * Draws small scenes and checks single pixels of the result, for sprites, lines and particles.
 * With the default camera and a 760 x 440 target a unit is 40 px and the world's origin lies at
 * pixel (380, 220), so a world point (x, y) is expected at (380 + 40x, 220 - 40y). Samples near an
 * edge stay at least a pixel or so away from it, which keeps rounding there out of the checks.
 * Dark blue (0, 0, 128) is the background and black the bars outside the view.
 */
#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"

using namespace engine;
using namespace rendertest;

namespace {

using DrawingTest = RenderFixture;

TEST_F(DrawingTest, ASpriteLandsOnThePixelsItsWorldPositionGives) {
  AddCamera();
  AddSprite("sprites/red", {2, 1, 0});  // 1 x 1 unit around (2, 1): pixels x 440..480, y 160..200
  Draw();
  EXPECT_TRUE(Near(Px(441, 161), 255, 0, 0));
  EXPECT_TRUE(Near(Px(478, 198), 255, 0, 0));
  EXPECT_TRUE(Near(Px(460, 180), 255, 0, 0));
  for (auto [x, y] : {std::pair{437, 180}, {483, 180}, {460, 157}, {460, 203}})
    EXPECT_TRUE(Near(Px(x, y), 0, 0, 128)) << "outside the sprite at " << x << "," << y;
}

TEST_F(DrawingTest, ThePivotIsWhereTheTransformStands) {
  AddCamera();
  AddSprite("sprites/feet", {0, 0, 0});  // pivot at the bottom centre: stands on y = 0
  Draw();
  EXPECT_TRUE(Near(Px(380, 210), 255, 255, 255)) << "above the feet";
  EXPECT_TRUE(Near(Px(380, 230), 0, 0, 128)) << "below the feet";
}

TEST_F(DrawingTest, BarsAppearWhereTheTargetsShapeDiffersFromTheView) {
  AddCamera();
  struct Case {
    int w, h;
    std::pair<int, int> bar, inside;
  } cases[] = {
      {760, 600, {380, 40}, {380, 300}},   // 80 px above and below
      {1000, 440, {60, 220}, {200, 220}},  // 120 px left and right
  };
  for (const Case& c : cases) {
    Draw(c.w, c.h);
    EXPECT_TRUE(Near(Px(c.bar.first, c.bar.second), 0, 0, 0)) << c.w << "x" << c.h;
    // The same point mirrored through the target's centre, so both bars are checked: for 760 x
    // 600, (380, 40) becomes (379, 559), inside the lower bar's rows 520 to 599.
    EXPECT_TRUE(Near(Px(c.w - 1 - c.bar.first, c.h - 1 - c.bar.second), 0, 0, 0)) << c.w << "x" << c.h;
    EXPECT_TRUE(Near(Px(c.inside.first, c.inside.second), 0, 0, 128)) << c.w << "x" << c.h;
  }
  // The sprite keeps its place in the view: centred, 40 px a unit.
  AddSprite("sprites/red", {0, 0, 0});
  Draw(760, 600);
  EXPECT_TRUE(Near(Px(380, 300), 255, 0, 0));
  // The sprite reaches 20 px from its centre, so 25 px up is background again; stretched to the
  // taller target it would reach 27 px and still be red here.
  EXPECT_TRUE(Near(Px(380, 300 - 25), 0, 0, 128));
}

TEST_F(DrawingTest, LayerThenOrderThenCreationDecideWhatIsOnTop) {
  AddCamera();
  struct Case {
    int redLayer, redOrder, blueLayer, blueOrder;
    bool redOnTop;
  } cases[] = {
      {0, 5, 0, 1, true},
      {0, 1, 0, 5, false},
      {1, -9, 0, 9, true},  // the layer wins over the order
      {0, 3, 0, 3, false},  // a tie: the one made later is on top
  };
  for (const Case& c : cases) {
    // Each case starts from a newly loaded scene; sprites left from the case before would lie on
    // the same pixel and could win.
    scenes.LoadSceneNow("Test");
    AddCamera();
    auto& red = AddSprite("sprites/red", {0, 0, 0});
    auto& blue = AddSprite("sprites/blue", {0, 0, 0});
    red.sortingLayer = c.redLayer;
    red.sortingOrder = c.redOrder;
    blue.sortingLayer = c.blueLayer;
    blue.sortingOrder = c.blueOrder;
    Draw();
    if (c.redOnTop)
      EXPECT_TRUE(Near(Px(380, 220), 255, 0, 0)) << c.redLayer << "/" << c.redOrder;
    else
      EXPECT_TRUE(Near(Px(380, 220), 0, 0, 255)) << c.redLayer << "/" << c.redOrder;
  }
}

TEST_F(DrawingTest, FlipXAndTheHalfTurnAboutYMirrorTheSameWay) {
  AddCamera();
  // half: green left half, red right half; 2 x 1 units around (0, 0).
  auto& sprite = AddSprite("sprites/half", {0, 0, 0});
  struct Case {
    const char* how;
    bool flipX, flipY;
    // A half turn about y shows the picture from behind, which swaps left and right just as flipX
    // does, so the two together cancel. The half turn in the plane also sends green to the right.
    Quat rotation;
    bool greenLeft, mirroredUp;
  } cases[] = {
      {"as drawn", false, false, Quat::Identity(), true, false},
      {"flipX", true, false, Quat::Identity(), false, false},
      {"half turn about y", false, false, Quat::Euler(0, 180, 0), false, false},
      {"both: back again", true, false, Quat::Euler(0, 180, 0), true, false},
      {"half turn in the plane", false, false, Quat::Euler(0, 0, 180), false, true},
  };
  for (const Case& c : cases) {
    sprite.flipX = c.flipX;
    sprite.flipY = c.flipY;
    sprite.transform().SetRotation(c.rotation);
    Draw();
    SDL_Color left = Px(360, 220), right = Px(400, 220);
    if (c.greenLeft) {
      EXPECT_TRUE(Near(left, 0, 255, 0)) << c.how;
      EXPECT_TRUE(Near(right, 255, 0, 0)) << c.how;
    } else {
      EXPECT_TRUE(Near(left, 255, 0, 0)) << c.how;
      EXPECT_TRUE(Near(right, 0, 255, 0)) << c.how;
    }
  }
}

TEST_F(DrawingTest, TurnsAboutZAndXAreDrawnAsTurnsAndFlips) {
  AddCamera();
  // quad: red top-left, green top-right, blue bottom-left, yellow bottom-right.
  auto& s = AddSprite("sprites/quad", {0, 0, 0});
  s.transform().SetLocalScale({2, 2, 1});  // 80 x 80 px: quarters of 40 px
  struct Case {
    const char* how;
    Quat rotation;
    bool flipY;
    // Three corners settle the fourth. A quarter turn left brings green from top-right to
    // top-left, yellow from bottom-right to top-right and red from top-left to bottom-left.
    SDL_Color topLeft, topRight, bottomLeft;
  } cases[] = {
      {"none", Quat::Identity(), false, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}},
      {"quarter turn left", Quat::Euler(0, 0, 90), false, {0, 255, 0, 255}, {255, 255, 0, 255}, {255, 0, 0, 255}},
      {"quarter turn right", Quat::Euler(0, 0, -90), false, {0, 0, 255, 255}, {255, 0, 0, 255}, {255, 255, 0, 255}},
      {"half turn about x", Quat::Euler(180, 0, 0), false, {0, 0, 255, 255}, {255, 255, 0, 255}, {255, 0, 0, 255}},
      {"flipY", Quat::Identity(), true, {0, 0, 255, 255}, {255, 255, 0, 255}, {255, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    s.transform().SetRotation(c.rotation);
    s.flipY = c.flipY;
    Draw();
    EXPECT_TRUE(Near(Px(360, 200), c.topLeft.r, c.topLeft.g, c.topLeft.b)) << c.how << " top-left";
    EXPECT_TRUE(Near(Px(400, 200), c.topRight.r, c.topRight.g, c.topRight.b)) << c.how << " top-right";
    EXPECT_TRUE(Near(Px(360, 240), c.bottomLeft.r, c.bottomLeft.g, c.bottomLeft.b)) << c.how << " bottom-left";
  }
  // A turn that is not a quarter: the sprite's box grows to hold it.
  s.flipY = false;
  s.transform().SetRotation(Quat::Euler(0, 0, 45));
  Rect b = s.worldBounds();
  EXPECT_NEAR(b.w, 2 * std::sqrt(2.0f), 1e-4);
  Draw();
  // Turned by 45 degrees the corners lie 40 * sqrt(2), about 57 px, from the centre. A sample at
  // 45 px hits the turned sprite but would miss an unturned one, whose edge is at 40 px.
  EXPECT_TRUE(Near(Px(380, 220 - 45), 0, 255, 0)) << "the green corner points up";
  EXPECT_TRUE(Near(Px(380 - 45, 220), 255, 0, 0)) << "the red corner points left";
}

TEST_F(DrawingTest, ColourAlphaBlendsOverWhatIsBelow) {
  AddCamera();
  AddSprite("sprites/blue", {0, 0, 0}, 0);
  auto& red = AddSprite("sprites/red", {0.5f, 0, 0}, 1);
  // Blue covers x 360 to 400 and red 380 to 420, so 390 shows red over blue and 410 red over the
  // background: half of 255 red plus half of the blue beneath, 255 or 128.
  red.color = {1, 1, 1, 0.5f};
  auto& tinted = AddSprite("sprites/feet", {-3, 0, 0}, 1);
  tinted.color = {1, 0.5f, 0, 1};
  Draw();
  EXPECT_TRUE(Near(Px(390, 220), 128, 0, 128, 3)) << "half red over blue";
  EXPECT_TRUE(Near(Px(410, 220), 128, 0, 64, 3)) << "half red over the background";
  EXPECT_TRUE(Near(Px(260, 200), 255, 128, 0, 3)) << "white tinted orange";
  red.color.a = 0;
  Draw();
  EXPECT_TRUE(Near(Px(390, 220), 0, 0, 255)) << "fully transparent";
}

TEST_F(DrawingTest, OnlyActiveEnabledRenderersSeenByACameraAreDrawn) {
  AddCamera();
  auto& off = AddSprite("sprites/red", {-2, 0, 0});
  off.SetEnabled(false);
  auto& hidden = AddSprite("sprites/red", {2, 0, 0});
  hidden.gameObject().SetActive(false);
  auto& other = AddSprite("sprites/red", {0, 0, 0});
  // This is the object's layer, which the camera's culling mask tests with one bit a layer;
  // sortingLayer is a separate value on the renderer. The mask below has every bit set but bit 5.
  other.gameObject().SetLayer(5);
  Camera::main(scenes)->cullingMask = ~(1u << 5);
  Draw();
  for (int x : {300, 380, 460}) EXPECT_TRUE(Near(Px(x, 220), 0, 0, 128)) << x;
}

TEST_F(DrawingTest, ObjectsKeptAcrossALoadGoOnDrawing) {
  auto& kept = AddSprite("sprites/red", {-4, 0, 0});
  scenes.DontDestroyOnLoad(kept.gameObject());
  AddSprite("sprites/blue", {4, 0, 0});
  scenes.LoadScene("Other");
  Frame();
  // Made after the switch: a camera added before it would go with the old scene.
  AddCamera();
  Draw();
  EXPECT_TRUE(Near(Px(220, 220), 255, 0, 0)) << "kept";
  EXPECT_TRUE(Near(Px(540, 220), 0, 0, 128)) << "gone with the old scene";
}

TEST_F(DrawingTest, LinesAndParticlesDrawInTheirColours) {
  AddCamera();
  auto& line = scene().CreateObject("line").AddComponent<LineRenderer>();
  line.points = {{-5, 2, 0}, {5, 2, 0}};
  line.width = 0.5f;  // 20 px
  line.color = {0, 1, 0, 1};
  auto& burst = scene().CreateObject("burst").AddComponent<ParticleBurst>();
  burst.minSpeed = burst.maxSpeed = 0;  // they stay where they are made
  burst.gravity = 0;
  burst.startSize = burst.endSize = 1;
  burst.startColor = burst.endColor = {1, 1, 0, 1};
  // Called once the fields are set, so that its particles are made with them: they stay at the
  // origin, 40 px in size, and cover the centre pixel.
  burst.Play();
  Draw();
  // The line runs along row 220 - 80 = 140 and reaches 10 px either way, so 8 px off is inside and
  // 14 px off is outside.
  EXPECT_TRUE(Near(Px(380, 140 - 8), 0, 255, 0));
  EXPECT_TRUE(Near(Px(380, 140 + 8), 0, 255, 0));
  EXPECT_TRUE(Near(Px(380, 140 - 14), 0, 0, 128));
  EXPECT_TRUE(Near(Px(380, 220), 255, 255, 0)) << "particles";
}

}  // namespace
