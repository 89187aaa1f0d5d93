// Anchored layout, canvas scaling, hit testing and what hides an element.
#include <cmath>

#include "engine/render/Camera.h"

#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;

/// A HUD-like layout: a corner button, a bottom bar stretched across, a pad left of
/// the centre with a label inset inside it.
struct Hud {
  GameObject* pause;
  GameObject* bar;
  GameObject* pad;
  GameObject* label;
};

struct LayoutTest : UiFixture {
  Hud MakeHud() {
    GameObject& canvas = MakeCanvas();
    Hud h;
    h.pause = &Element(canvas, "Pause", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
    h.bar = &Element(canvas, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 30});
    h.pad = &Box(canvas, "Pad", {-200, 0}, {160, 160});
    h.label = &Element(*h.pad, "Label", {}, {}, {0.5f, 0.5f}, {}, {});
    h.label->GetComponent<RectTransform>()->Stretch(10);
    for (GameObject* g : {h.pause, h.bar, h.pad, h.label}) g->AddComponent<engine::Image>();
    return h;
  }
};

TEST_F(LayoutTest, AnchoredRectanglesAndHitsFollowTheWindowSize) {
  Hud hud = MakeHud();
  struct Case {
    Vec2 viewport;
    Rect pause, bar, pad, label;
    float unit;  // pixels per canvas unit
  };
  const Case cases[] = {
      // The reference size: one pixel per unit.
      {{1280, 741}, {1170, 10, 100, 50}, {20, 691, 1240, 30}, {360, 290.5f, 160, 160}, {370, 300.5f, 140, 140}, 1},
      // Square window, scaled by width: 0.625 px per unit and a canvas 1280 units tall.
      {{800, 800},
       {731.25f, 6.25f, 62.5f, 31.25f},
       {12.5f, 768.75f, 775, 18.75f},
       {225, 350, 100, 100},
       {231.25f, 356.25f, 87.5f, 87.5f},
       0.625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.viewport.x << "x" << c.viewport.y);
    ui().SetViewport(c.viewport);
    ExpectRectNear(hud.pause->GetComponent<RectTransform>()->screenRect(), c.pause);
    ExpectRectNear(hud.bar->GetComponent<RectTransform>()->screenRect(), c.bar);
    ExpectRectNear(hud.pad->GetComponent<RectTransform>()->screenRect(), c.pad);
    ExpectRectNear(hud.label->GetComponent<RectTransform>()->screenRect(), c.label);

    EXPECT_EQ(ui().Raycast(Centre(c.pause)), hud.pause);
    EXPECT_EQ(ui().Raycast(Centre(c.bar)), hud.bar);
    EXPECT_EQ(ui().Raycast(Centre(c.pad)), hud.label) << "the child is drawn over its parent";
    EXPECT_EQ(ui().Raycast({c.pad.x + 2 * c.unit, c.pad.y + c.pad.h / 2}), hud.pad) << "the pad's rim";
    EXPECT_EQ(ui().Raycast({c.pad.x - 1, c.pad.y}), nullptr);

    // The pad reads touches from its pivot in canvas units, y up.
    auto* padRect = hud.pad->GetComponent<RectTransform>();
    Vec2 local;
    ASSERT_TRUE(padRect->ScreenPointToLocal({Centre(c.pad).x - 30 * c.unit, Centre(c.pad).y + 80 * c.unit}, local));
    EXPECT_NEAR(local.x, -30, 1e-3);
    EXPECT_NEAR(local.y, -80, 1e-3);
  }
}

TEST_F(LayoutTest, CanvasesLieOnTheMainCamerasViewNotOnTheBars) {
  Hud hud = MakeHud();
  GameObject& camera = scene().CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  auto& cam = camera.AddComponent<engine::Camera>();
  cam.SetOrthographicProjection(-8 * 19.0f / 11.0f, 8 * 19.0f / 11.0f, -8, 8);
  struct Case {
    Vec2 window;
    Rect view;  // the 19:11 view, centred with bars
  };
  for (const Case& c : {Case{{800, 600}, {0, 68, 800, 463}}, Case{{1200, 500}, {168, 0, 864, 500}},
                        Case{{1280, 800}, {0, 29, 1280, 741}}, Case{{1280, 741}, {0, 0, 1280, 741}}}) {
    SCOPED_TRACE(testing::Message() << "window " << c.window.x << "x" << c.window.y);
    ui().SetViewport(c.window);
    ExpectRectNear(ui().layoutArea(), c.view);
    const float unit = c.view.w / 1280;  // the canvas follows the view's width
    const Rect pause{c.view.x + c.view.w - 110 * unit, c.view.y + 10 * unit, 100 * unit, 50 * unit};
    ExpectRectNear(hud.pause->GetComponent<RectTransform>()->screenRect(), pause);
    EXPECT_EQ(ui().Raycast(Centre(pause)), hud.pause) << "hits follow the drawn place";
    const Rect bar = hud.bar->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(bar.y + bar.h, c.view.y + c.view.h - 20 * unit, 1e-3) << "the bottom bar sits on the view's bottom";
  }
  // Without a fixed view shape the interface has the whole window.
  cam.ResetProjectionMatrix();
  ui().SetViewport({800, 600});
  ExpectRectNear(ui().layoutArea(), {0, 0, 800, 600});
}

TEST_F(LayoutTest, CachedLayoutFollowsEveryChange) {
  Hud hud = MakeHud();
  auto* pad = hud.pad->GetComponent<RectTransform>();
  auto* label = hud.label->GetComponent<RectTransform>();
  ExpectRectNear(label->screenRect(), {370, 300.5f, 140, 140});

  pad->SetAnchoredPosition({0, 100});  // 200 units right, 100 up
  ExpectRectNear(label->screenRect(), {570, 200.5f, 140, 140});

  // A scale set on the Transform, not through the rectangle: around the pad's pivot.
  hud.pad->transform().SetLocalScale({2, 0.5f, 1});
  ExpectRectNear(label->screenRect(), {640 - 140, 270.5f - 35, 280, 70});
  hud.pad->transform().SetLocalScale({1, 1, 1});

  ui().SetViewport({640, 370.5f});  // half the size: half a pixel per unit
  ExpectRectNear(label->screenRect(), {285, 100.25f, 70, 70});
  ui().SetViewport({1280, 741});

  // Moved under the corner button: laid out in its rectangle from then on.
  hud.label->transform().SetParent(&hud.pause->transform(), false);
  ExpectRectNear(label->screenRect(), {1180, 20, 80, 30});
}

TEST_F(LayoutTest, CanvasScaleFollowsWidthHeightOrABlend) {
  GameObject& go = MakeCanvas();
  auto& canvas = *go.GetComponent<engine::Canvas>();
  struct Case {
    float match;
    Vec2 viewport;
    float scale;
  };
  const Case cases[] = {
      {1, {1280, 741}, 1},           {1, {800, 800}, 800.0f / 741},
      {0, {800, 800}, 0.625f},       {0.5f, {2560, 741}, std::sqrt(2.0f)},  // twice as wide, as tall
      {0.5f, {2560, 370.5f}, 1},                                            // twice as wide, half as tall
  };
  for (const Case& c : cases) {
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScaleFor(c.viewport), c.scale, 1e-5) << "match " << c.match << " window " << c.viewport.x;
  }
  canvas.scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
  canvas.scaleFactor = 2;
  EXPECT_EQ(canvas.ScaleFor({800, 800}), 2);
}

/// Back: a full-window image; Front: an image at the centre inside a Group (an object
/// with no rectangle) inside a Holder.
struct Layers {
  GameObject* canvas;
  engine::Image* back;
  GameObject* holder;
  GameObject* group;
  engine::Image* front;
};

struct HiddenTest : UiFixture {
  Layers Make() {
    Layers l;
    l.canvas = &MakeCanvas();
    l.back = &Element(*l.canvas, "Back", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}).AddComponent<engine::Image>();
    l.holder = &Box(*l.canvas, "Holder", {}, {200, 200});
    l.group = &scene().CreateObject("Group", &l.holder->transform());
    l.front = &Box(*l.group, "Front", {}, {100, 100}).AddComponent<engine::Image>();
    return l;
  }
  bool Drawn(const engine::Graphic* g) {
    engine::UiDrawList list;
    engine::BuildUiDrawList(scenes, {1280, 741}, list);
    for (auto& c : list.commands)
      if (c.graphic == g) return true;
    return false;
  }
};

TEST_F(HiddenTest, ScaleZeroInactiveAndDisabledHideFromDrawingAndHits) {
  const Vec2 centre{640, 370.5f};
  struct Case {
    const char* what;
    void (*hide)(Layers&);
    void (*show)(Layers&);
    bool drawn;
  };
  const Case cases[] = {
      {"own scale 0 on x only", [](Layers& l) { l.front->transform().SetLocalScale({0, 1, 1}); },
       [](Layers& l) { l.front->transform().SetLocalScale({1, 1, 1}); }, false},
      {"parent rectangle scaled 0", [](Layers& l) { l.holder->transform().SetLocalScale({0, 0, 0}); },
       [](Layers& l) { l.holder->transform().SetLocalScale({1, 1, 1}); }, false},
      {"plain object between scaled 0", [](Layers& l) { l.group->transform().SetLocalScale({1, 0, 1}); },
       [](Layers& l) { l.group->transform().SetLocalScale({1, 1, 1}); }, false},
      {"inactive", [](Layers& l) { l.front->gameObject().SetActive(false); },
       [](Layers& l) { l.front->gameObject().SetActive(true); }, false},
      {"parent inactive", [](Layers& l) { l.holder->SetActive(false); }, [](Layers& l) { l.holder->SetActive(true); },
       false},
      {"image disabled", [](Layers& l) { l.front->SetEnabled(false); }, [](Layers& l) { l.front->SetEnabled(true); },
       false},
      {"not a hit target", [](Layers& l) { l.front->raycastTarget = false; },
       [](Layers& l) { l.front->raycastTarget = true; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layers l = Make();
    ASSERT_EQ(ui().Raycast(centre), &l.front->gameObject());
    c.hide(l);
    EXPECT_EQ(ui().Raycast(centre), &l.back->gameObject()) << "hits fall through to what is below";
    EXPECT_EQ(Drawn(l.front), c.drawn);
    EXPECT_TRUE(Drawn(l.back));
    c.show(l);
    EXPECT_EQ(ui().Raycast(centre), &l.front->gameObject()) << "shown again";
    EXPECT_TRUE(Drawn(l.front));
    scenes.DestroyImmediate(l.canvas);
  }
}

TEST_F(HiddenTest, HiddenByScaleIsReportedOnTheElementAndItsChildren) {
  Layers l = Make();
  auto& front = l.front->rectTransform();
  EXPECT_FALSE(front.hidden());
  l.holder->transform().SetLocalScale({0, 0, 0});
  EXPECT_TRUE(front.hidden());
  Vec2 local{5, 5};
  EXPECT_FALSE(front.ScreenPointToLocal({640, 370}, local));
  EXPECT_EQ(local, Vec2{});
}

TEST_F(LayoutTest, LaterCanvasOrderIsOnTopForHitsAndDrawing) {
  // Made first but sorted last: the popup canvas covers the HUD canvas.
  GameObject& popup = MakeCanvas("Popup", 5);
  GameObject& hud = MakeCanvas("Hud", 0);
  GameObject& hudTop = MakeCanvas("HudTop", 0);  // same order as Hud, made later: above it
  engine::Image& a = ImageBox(hud, "A", {}, {100, 100});
  engine::Image& b = ImageBox(hudTop, "B", {}, {100, 100});
  engine::Image& c = ImageBox(popup, "C", {}, {100, 100});
  EXPECT_EQ(ui().Raycast({640, 370}), &c.gameObject());

  engine::UiDrawList list;
  engine::BuildUiDrawList(scenes, {1280, 741}, list);
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[0].graphic, &a);
  EXPECT_EQ(list.commands[1].graphic, &b);
  EXPECT_EQ(list.commands[2].graphic, &c);

  popup.SetActive(false);
  EXPECT_EQ(ui().Raycast({640, 370}), &b.gameObject());
}

}  // namespace
}  // namespace uitest
