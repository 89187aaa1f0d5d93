// Pointer delivery: clicks, several pointers at once, enter and exit, timing.
#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using engine::GameObject;

// The two screen points suit a 1280 x 741 canvas drawn at one pixel per unit. `in` is half a pixel
// from its centre (640, 370.5), so it lies inside each box built there. `out` is far outside: a
// centred 200 x 100 button spans x from 540 to 740.
struct PointerTest : UiFixture {
  const Vec2 in{640, 370}, out{100, 100};
};

// Each row plays on a fresh canvas, but the pointer state in the UI system is shared by the rows.
// A row must therefore release each pointer it presses, or the next one would start with a finger
// still down.
TEST_F(PointerTest, ClickNeedsPressAndReleaseOverTheButtonWithOnePointer) {
  enum Op { P, M, R };
  struct Step {
    Op op;
    int id;
    bool over;         // at the button (or its caption) rather than beside it
    // When false, the event stays queued and reaches the UI in the same frame as the next step's
    // event.
    bool frameAfter;   // end the frame after this step
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int clicks;
    // The defaults let a row stop after its click count. A row that sets onCaption must spell out
    // interactable too, since the values are filled in order.
    bool interactable = true;
    bool onCaption = false;
  };
  const std::vector<Case> cases = {
      {"tap", {{P, 1, true, true}, {R, 1, true, true}}, 1},
      {"press and release in one frame", {{P, 1, true, false}, {R, 1, true, true}}, 1},
      {"mouse", {{M, 0, true, true}, {P, 0, true, true}, {R, 0, true, true}}, 1},
      {"released beside it", {{P, 1, true, true}, {M, 1, false, true}, {R, 1, false, true}}, 0},
      {"slid off and back on", {{P, 1, true, true}, {M, 1, false, true}, {M, 1, true, true}, {R, 1, true, true}}, 1},
      {"pressed beside it, released on it", {{P, 1, false, true}, {M, 1, true, true}, {R, 1, true, true}}, 0},
      {"not interactable", {{P, 1, true, true}, {R, 1, true, true}}, 0, false},
      {"on its caption", {{P, 1, true, true}, {R, 1, true, true}}, 1, true, true},
      {"another finger lifted on it",
       {{P, 1, true, true}, {P, 2, false, true}, {M, 2, true, true}, {R, 2, true, true}, {M, 1, false, true},
        {R, 1, false, true}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& canvas = MakeCanvas();
    engine::Button& button = ButtonBox(canvas, "Play", {}, {200, 100});
    // The caption covers the button's centre, so the press lands on the child's Text and has to
    // find its way up to the button.
    if (c.onCaption) {
      auto& caption = Box(button.gameObject(), "Caption", {}, {100, 40}).AddComponent<engine::Text>();
      caption.SetText("PLAY");
    }
    button.SetInteractable(c.interactable);
    int clicks = 0;
    // The listener holds a reference to this row's counter, so the canvas must be destroyed before
    // the counter goes out of scope.
    button.AddListener([&] { ++clicks; });
    for (const Step& s : c.steps) {
      Vec2 at = s.over ? in : out;
      if (s.op == P) Press(s.id, at);
      if (s.op == M) Move(s.id, at);
      if (s.op == R) Release(s.id, at);
      if (s.frameAfter) Frame();
    }
    EXPECT_EQ(clicks, c.clicks);
    // Destroyed at once: a button left behind would lie at the same place as the next row's and
    // could take its presses.
    scenes.DestroyImmediate(&canvas);
  }
}

// Two pointers work in overlapping frames, and both objects write to one log, so the test checks
// the order of events across objects as well as their kinds. Lifting finger 2 must not end the
// press or the drag of finger 1.
TEST_F(PointerTest, FingerHoldingThePadWhileAnotherTapsAButton) {
  GameObject& canvas = MakeCanvas();
  GameObject& pad = Box(canvas, "Pad", {-400, -200}, {200, 200});
  pad.AddComponent<engine::Image>();
  auto& padLog = pad.AddComponent<PointerLog>(&log);
  engine::Button& jump = ButtonBox(canvas, "B_Button", {400, -200}, {100, 100});
  jump.gameObject().AddComponent<PointerLog>(&log);
  int jumps = 0;
  jump.AddListener([&] { ++jumps; });
  const Vec2 padAt = CentreOf(pad), jumpAt = CentreOf(jump.gameObject());

  Press(1, padAt);
  Frame();
  // The four moves give deltas of (-30, 0), (-20, 10), (90, 0) and (260, 0), which add up to the
  // (300, 10) expected below.
  Move(1, padAt + Vec2{-30, 0});
  Frame();
  Press(2, jumpAt);
  // Queued after the press of finger 2, so in the same frame the button's enter and down come
  // before the pad's drag.
  Move(1, padAt + Vec2{-50, 10});
  Frame();
  EXPECT_TRUE(jump.isPressed());
  Move(1, padAt + Vec2{40, 10});  // slides right across the pad's centre
  Release(2, jumpAt);
  Frame();
  EXPECT_EQ(jumps, 1);
  EXPECT_TRUE(ui().pointerDown(1));
  EXPECT_EQ(ui().pointerPress(1), &pad);
  // The finger leaves the pad while still held: the pad keeps getting its drags.
  Move(1, padAt + Vec2{300, 10});
  // The pad reaches 100 px from its centre, so 300 px is well outside it, at x = 540. The button
  // begins at x = 990, so the finger is over neither.
  Frame();
  Release(1, padAt + Vec2{300, 10});
  Frame();

  // Two orders matter here: a lifted finger gives up before exit, and a finger that slides off
  // gives exit before the drag of the same move.
  const std::vector<std::string> want = {
      "Pad:enter#1",      "Pad:down#1", "Pad:drag#1",      "B_Button:enter#2", "B_Button:down#2", "Pad:drag#1",
      "Pad:drag#1",       "B_Button:up#2", "B_Button:exit#2", "Pad:exit#1",       "Pad:drag#1",      "Pad:up#1",
  };
  EXPECT_EQ(log, want);
  EXPECT_EQ(padLog.dragSum, (Vec2{300, 10})) << "deltas add up to the whole slide";
  EXPECT_EQ(padLog.lastDrag.pressPosition, padAt);
  EXPECT_EQ(padLog.lastDrag.hit, nullptr) << "over nothing at the end";
  EXPECT_EQ(jumps, 1);
}

// A spans x from 490 to 590 and B from 690 to 790. One move crosses the gap, so the exit from A
// and the enter to B fall in the same frame, ahead of the drag. B gets neither down nor up.
TEST_F(PointerTest, FingerSlidingFromOneButtonOntoAnother) {
  GameObject& canvas = MakeCanvas();
  GameObject& a = Box(canvas, "A", {-100, 0}, {100, 100});
  GameObject& b = Box(canvas, "B", {100, 0}, {100, 100});
  for (GameObject* g : {&a, &b}) {
    g->AddComponent<engine::Image>();
    g->AddComponent<PointerLog>(&log);
  }
  Press(1, CentreOf(a));
  Frame();
  Move(1, CentreOf(b));
  Frame();
  Release(1, CentreOf(b));
  Frame();
  // Drag and release go to where the press went; the lifted finger leaves B.
  const std::vector<std::string> want = {"A:enter#1", "A:down#1", "A:exit#1", "B:enter#1",
                                         "A:drag#1",  "A:up#1",   "B:exit#1"};
  EXPECT_EQ(log, want);
}

// Enter and exit follow the chain of parents, not just the object that was hit. Panel is entered
// once and left once, although the pointer goes into its child and comes back.
TEST_F(PointerTest, MouseHoverEntersAndLeavesThroughTheHierarchy) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = Box(canvas, "Panel", {}, {400, 400});
  GameObject& icon = Box(panel, "Icon", {}, {100, 100});
  // It lies exactly where the pointer goes and has a log of its own, so an entry from it would
  // show that an object without a graphic was hit.
  GameObject& plain = Box(icon, "Plain", {}, {10, 10});  // no graphic: never hit itself
  for (GameObject* g : {&panel, &icon}) g->AddComponent<engine::Image>();
  for (GameObject* g : {&panel, &icon, &plain}) g->AddComponent<PointerLog>(&log);
  // 150 px from the centre is inside the panel, whose half width is 200, and outside the icon,
  // whose half width is 50.
  const Vec2 onPanel = CentreOf(panel) + Vec2{150, 0};

  Move(0, onPanel);
  Frame();
  Move(0, CentreOf(icon));  // into the child: the panel is not left
  Frame();
  Press(0, CentreOf(icon));
  Frame();
  Release(0, CentreOf(icon));  // the mouse stays over it after a click
  Frame();
  Move(0, onPanel);
  Frame();
  Move(0, {5, 5});
  Frame();
  const std::vector<std::string> want = {"Panel:enter#0", "Icon:enter#0", "Icon:down#0",  "Icon:up#0",
                                         "Icon:exit#0",   "Panel:exit#0"};
  EXPECT_EQ(log, want);
}

TEST_F(PointerTest, PointersHitTheLayoutOfThePlatformsScreen) {
  engine::HeadlessPlatform square({800, 800});
  // Set before the canvas is built and tapped. Width alone sets the scale, 800 / 1280 = 0.625, so
  // this canvas is 1280 units high as well and its centre is at y = 640 units.
  ctx.platform = &square;
  GameObject& canvas = MakeCanvas();
  engine::Button& store = ButtonBox(canvas, "StoreButton", {400, 0}, {100, 100});
  int clicks = 0;
  store.AddListener([&] { ++clicks; });
  Tap(1, {1040, 370.5f});  // where it would be on a 1280 x 741 screen
  EXPECT_EQ(clicks, 0);
  Tap(1, {650, 400});  // 0.625 px per unit: (640 + 400) * 0.625, 640 * 0.625
  EXPECT_EQ(clicks, 1);
  // `square` dies at the end of this test, while the context lives until the fixture is torn down.
  // Without the reset the context would keep a dangling pointer.
  ctx.platform = nullptr;
}

/// Notes in Update whether a press reached it earlier in the same frame.
class PressThenUpdate : public engine::Component, public engine::IPointerDownHandler {
 public:
  void OnPointerDown(const engine::PointerEventData&) override { pressedFrame = time().frameCount; }
  // If the press came after Update, the frame numbers would already differ by the next Update and
  // the flag would stay false.
  void Update() override {
    if (pressedFrame == time().frameCount) seenInUpdate = true;
  }
  std::int64_t pressedFrame = -1;
  bool seenInUpdate = false;
};

TEST_F(PointerTest, EventsArriveBeforeUpdateAlsoWhilePaused) {
  GameObject& canvas = MakeCanvas();
  GameObject& go = Box(canvas, "PauseButton", {}, {100, 100});
  go.AddComponent<engine::Image>();
  auto& probe = go.AddComponent<PressThenUpdate>();
  Frame();
  // Only scaled time stops. The frame count goes on, and both the press and Update must still come
  // through.
  ctx.time.timeScale = 0;
  Press(1, CentreOf(go));
  Frame();
  EXPECT_EQ(probe.pressedFrame, ctx.time.frameCount);
  EXPECT_TRUE(probe.seenInUpdate);
}

TEST_F(PointerTest, HandlersMayDestroyWhatTheyAreGivenOrLoadAScene) {
  scenes.Register("MenuScene", [this](engine::Scene&) { MakeCanvas("MenuCanvas"); });
  GameObject& canvas = MakeCanvas();
  engine::Button& restart = ButtonBox(canvas, "RestartButton", {}, {100, 100});
  restart.gameObject().AddComponent<PointerLog>(&log);
  bool laterListener = false;
  // This destroys the button while its own click is being delivered. `restart` dangles from here
  // on, which is why the check below looks the object up by name.
  restart.AddListener([&] { scenes.DestroyImmediate(&restart.gameObject()); });
  restart.AddListener([&] { laterListener = true; });
  Tap(1, in);
  EXPECT_EQ(scene().Find("RestartButton"), nullptr);
  EXPECT_FALSE(laterListener) << "the button is gone, and so are its listeners";

  // It takes the place of the destroyed button, so the same point hits it.
  engine::Button& menu = ButtonBox(canvas, "MenuButton", {}, {100, 100});
  // The load replaces the scene in the middle of the click, so `canvas` and `menu` must not be
  // used after this tap.
  menu.AddListener([&] { scenes.LoadSceneNow("MenuScene"); });
  Tap(1, in);
  EXPECT_EQ(scene().name(), "MenuScene");
  Tap(1, in);  // the new scene's pointers start clean
  EXPECT_FALSE(ui().pointerDown(1));
}

}  // namespace
}  // namespace uitest
