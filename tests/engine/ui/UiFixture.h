/*
 * Runs a small engine without a window for the UI tests and records the pointer events that
 * objects receive. Press, Move and Release only queue events in the input; Frame() then runs the
 * scenes, the UI system finds the objects under the pointers, and PointerLog components on them
 * append lines to a log shared by the test. The box helpers build on one another, from a bare
 * element to a button, and need a canvas from MakeCanvas as their root. Positions given to them
 * are canvas units, while pointer positions are screen pixels.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SilentAudio.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/HeadlessFrame.h"

namespace uitest {

using engine::Vec2;

/// A scene manager with input and silent audio, driven by hand at 60 frames a second.
/// Pointer events queued with Press/Move/Release arrive in the next Frame().
struct UiFixture : ::testing::Test {
  std::vector<std::string> log;  // first: outlives the components that write to it
  // Members are destroyed in reverse order, so the scenes go first, while the context, input and
  // audio they use are still there.
  engine::Context ctx;
  engine::Input input;
  engine::SilentAudio audio;
  engine::SceneManager scenes{ctx};

  // The context is filled in before the first scene loads. The empty scene gives scene() something
  // active to create objects in.
  UiFixture() {
    ctx.input = &input;
    ctx.audio = &audio;
    scenes.Register("Empty", [](engine::Scene&) {});
    scenes.LoadSceneNow("Empty");
  }
  engine::Scene& scene() { return scenes.active(); }
  engine::UiSystem& ui() { return engine::UiSystem::Of(scenes); }

  // The input begins its frame before the scenes run theirs, so that events queued since the last
  // call belong to this one.
  void Frame() {
    input.BeginFrame();
    testutil::HeadlessFrame(scenes);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Press(int id, Vec2 at) { input.QueuePointer({engine::Input::PointerPhase::Press, id, at}); }
  void Move(int id, Vec2 at) { input.QueuePointer({engine::Input::PointerPhase::Move, id, at}); }
  void Release(int id, Vec2 at) { input.QueuePointer({engine::Input::PointerPhase::Release, id, at}); }
  // Press and release fall in two separate frames. To have both in one frame, queue them by hand.
  void Tap(int id, Vec2 at) {
    Press(id, at);
    Frame();
    Release(id, at);
    Frame();
  }

  /// A canvas of 1280 x 741 units scaled by the window's width.
  engine::GameObject& MakeCanvas(const std::string& name = "Canvas", int order = 0) {
    engine::GameObject& go = scene().CreateObject(name);
    auto& c = go.AddComponent<engine::Canvas>();
    c.referenceResolution = {1280, 741};
    // 0 scales by width alone: a window 800 px wide gives 0.625 px per unit whatever its height.
    c.matchWidthOrHeight = 0;
    c.sortingOrder = order;
    return go;
  }
  engine::GameObject& Element(engine::GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                              Vec2 pivot, Vec2 pos, Vec2 size) {
    engine::GameObject& go = scene().CreateObject(name, &parent.transform());
    go.AddComponent<engine::RectTransform>().Set(anchorMin, anchorMax, pivot, pos, size);
    return go;
  }
  /// A box of `size` units whose centre is `pos` units from the parent's centre.
  engine::GameObject& Box(engine::GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    // With both anchors on the parent's centre, `size` is the box's own size and does not stretch
    // with the parent.
    return Element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  }
  engine::Image& ImageBox(engine::GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    return Box(parent, name, pos, size).AddComponent<engine::Image>();
  }
  // The Image goes on first: it is the graphic that pointers can hit, and the Button shares its
  // object.
  engine::Button& ButtonBox(engine::GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    engine::Image& image = ImageBox(parent, name, pos, size);
    return image.gameObject().AddComponent<engine::Button>();
  }
  static Vec2 Centre(const engine::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
  static Vec2 CentreOf(engine::GameObject& go) {
    // The object must have a RectTransform. Its rectangle is in screen pixels, so the result can
    // be passed straight to Press or Move.
    return Centre(go.GetComponent<engine::RectTransform>()->screenRect());
  }
};

/// Writes down the pointer events it gets: "name:kind#pointer".
class PointerLog : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IDragHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler {
 public:
  // The log is borrowed and must outlive the component. Several components may share one, which
  // keeps the order of events between objects.
  explicit PointerLog(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(const engine::PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(const engine::PointerEventData& e) override { Note("up", e); }
  void OnPointerEnter(const engine::PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(const engine::PointerEventData& e) override { Note("exit", e); }
  void OnDrag(const engine::PointerEventData& e) override {
    Note("drag", e);
    // Adds up the movement of each drag, so a test can compare the whole slide with its end point
    // and notice a lost or repeated delta.
    dragSum = dragSum + e.delta;
    // A copy, so a test can still read the event after the frame that delivered it.
    lastDrag = e;
  }
  Vec2 dragSum;
  engine::PointerEventData lastDrag;

 private:
  void Note(const char* kind, const engine::PointerEventData& e) {
    // A press of pointer 1 on an object called Pad gives "Pad:down#1".
    log_->push_back(gameObject().name() + ":" + kind + "#" + std::to_string(e.pointerId));
  }
  std::vector<std::string>* log_;
};

// Checks the four numbers separately and goes on after a mismatch, so one run reports each side
// that is off.
inline void ExpectRectNear(const engine::Rect& got, const engine::Rect& want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.w, want.w, tol);
  EXPECT_NEAR(got.h, want.h, tol);
}

}  // namespace uitest
