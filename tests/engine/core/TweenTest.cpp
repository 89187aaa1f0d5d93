/*
 * Tests tweens that move, fade, tint or produce plain values over game time. The tests start
 * tweens on the scene manager's runner, advance frames and read the result from the transform, the
 * renderer or a callback. Frames are 5 ticks of 1/300 s, so 0.1 s takes six of them. Linear easing
 * keeps the expected values simple fractions.
 */
#include "CoreFixture.h"
#include "engine/render/ColorTweens.h"
#include "engine/render/Renderer.h"

using namespace engine;
using namespace enginetest;

namespace {

using TweenTest = CoreFixture;

// With a linear ease the progress equals elapsed time over duration, so a test can compute any
// intermediate value by hand.
TweenParams Linear(float time) {
  TweenParams p;
  p.time = time;
  p.ease = Ease::Linear;
  return p;
}

TEST_F(TweenTest, CompletionReachesEveryComponentWithTheMethodWithArguments) {
  auto& go = scene().CreateObject("o");
  go.AddComponent<Recorder>(&log, "a");
  go.AddComponent<Recorder>(&log, "b");
  Frame();
  // Drops whatever the recorders logged in their first frame, so that the comparison below sees
  // completion calls alone.
  log.clear();
  TweenParams p = Linear(0.1f);
  p.onComplete = {"PingWith", {Arg(3), Arg(std::string("next"))}, {}};
  scenes.tweens().MoveX(go, 5, p);
  Frames(5);
  // After five frames 25 of the 30 ticks have passed, giving 5 * 25 / 30, about 4.167; the next
  // frame lands exactly on 5.
  EXPECT_NEAR(go.transform().position().x, 5.0f * 25 / 30, 1e-4);
  EXPECT_TRUE(log.empty());
  Frame();
  EXPECT_EQ(go.transform().position().x, 5.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"a:PingWith 3 next", "b:PingWith 3 next"}));
}

TEST_F(TweenTest, CompletionByMemberCallsTheRegisteredMethodWithItsArguments) {
  auto& go = scene().CreateObject("o");
  auto& a = go.AddComponent<Recorder>(&log, "a");
  Frame();
  log.clear();
  TweenParams p = Linear(0.05f);
  p.onComplete = TweenCallback::To(a, &Recorder::PingWith, 7, std::string("done"));
  // The member pointer is turned into its registered name when the callback is built, before the
  // tween starts.
  EXPECT_EQ(p.onComplete.method, "PingWith");
  scenes.tweens().MoveX(go, 1, p);
  // The tween needs three frames; the fourth shows that the completion is not called again.
  Frames(4);
  EXPECT_EQ(log, std::vector<std::string>{"a:PingWith 7 done"});
}

/// A counter of scheduled calls, to set a tween beside a call of the same length.
class Due : public Component {
 public:
  Due() { Method("Mark", &Due::Mark); }
  void Mark() { at = time().frameCount; }
  std::int64_t at = -1;
};

TEST_F(TweenTest, EndsInTheSameFrameAsAScheduledCallOfTheSameLength) {
  // Delay and duration add up to 0.45 s, or 135 ticks: 27 frames at scale 1, 54 at 0.5 and 90 at
  // 0.3, all within the 120 frames run below.
  for (float scale : {1.0f, 0.5f, 0.3f}) {
    SCOPED_TRACE(scale);
    ctx.time.timeScale = scale;
    auto& go = scene().CreateObject("o");
    auto& due = go.AddComponent<Due>();
    std::int64_t endedAt = -1;
    TweenParams p = Linear(0.35f);
    p.delay = 0.1f;
    // Captures locals of this loop pass by reference, so the tween has to be over before the pass
    // ends.
    p.onValue = [&](float v) {
      if (v == 1.0f && endedAt < 0) endedAt = ctx.time.frameCount;
    };
    scenes.tweens().ValueTo(go, 0, 1, p);
    due.Invoke(&Due::Mark, 0.45f);
    Frames(120);
    // Both frame numbers start at -1, so without this check the comparison below would also pass
    // if neither had happened.
    EXPECT_GT(due.at, 0);
    EXPECT_EQ(endedAt, due.at) << "both follow the same ticks of game time";
    scenes.DestroyImmediate(&go);
  }
}

TEST_F(TweenTest, RunsOnGameTimeWithDelay) {
  auto& go = scene().CreateObject("o");
  TweenParams p = Linear(0.1f);
  p.delay = 0.1f;
  scenes.tweens().MoveY(go, 10, p);
  ctx.time.timeScale = 0;
  Frames(20);
  EXPECT_EQ(go.transform().position().y, 0.0f);
  ctx.time.timeScale = 1;
  // Six frames use up exactly the 30 ticks of delay; the next six carry the move itself to its
  // end.
  Frames(6);
  EXPECT_EQ(go.transform().position().y, 0.0f) << "still in its delay";
  Frames(6);
  EXPECT_EQ(go.transform().position().y, 10.0f);
}

TEST_F(TweenTest, StopByObjectByNameAndByKind) {
  auto& a = scene().CreateObject("a");
  auto& b = scene().CreateObject("b");
  auto& ra = a.AddComponent<Renderer>();
  TweenParams named = Linear(1);
  named.name = "blink";
  FadeTo(scenes.tweens(), a, 0, named);
  scenes.tweens().MoveX(a, 3, Linear(1));
  scenes.tweens().MoveX(b, 3, Linear(1));
  Frame();
  scenes.tweens().StopByName("blink");
  EXPECT_EQ(scenes.tweens().Count(a), 1);
  // Taken after the fade was stopped partway; an equal value three frames later proves it no
  // longer runs.
  float alpha = ra.color.a;
  Frames(3);
  EXPECT_EQ(ra.color.a, alpha);
  scenes.tweens().Stop(a, TweenKind::MoveX);
  EXPECT_EQ(scenes.tweens().Count(a), 0);
  EXPECT_EQ(scenes.tweens().Count(b), 1);
  scenes.tweens().Stop(b);
  EXPECT_EQ(scenes.tweens().size(), 0u);
}

TEST_F(TweenTest, FadeReachesRenderersOfChildrenAndColorTints) {
  auto& p = scene().CreateObject("p");
  auto& c = scene().CreateObject("c", &p.transform());
  auto& r1 = p.AddComponent<Renderer>();
  auto& r2 = c.AddComponent<Renderer>();
  FadeTo(scenes.tweens(), p, 0.4f, Linear(0.1f));
  Frames(6);
  EXPECT_FLOAT_EQ(r1.color.a, 0.4f);
  EXPECT_FLOAT_EQ(r2.color.a, 0.4f);
  ColorTo(scenes.tweens(), p, Color{1, 0, 1, 1}, Linear(0));
  // A tween of zero length still needs a frame to apply its end value.
  Frame();
  EXPECT_EQ(r2.color, (Color{1, 0, 1, 1}));
}

TEST_F(TweenTest, PathPassesThroughEveryPoint) {
  std::vector<Vec3> pts{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
  for (std::size_t i = 0; i < pts.size(); ++i) {
    Vec3 v = TweenRunner::CatmullRom(pts, static_cast<float>(i) / 3.0f);
    EXPECT_NEAR(v.x, pts[i].x, 1e-5);
    EXPECT_NEAR(v.y, pts[i].y, 1e-5);
  }
  // Halfway along lies midway between the second and third points, both at height 2; the uniform
  // Catmull-Rom formula gives (9 * 2 + 9 * 2) / 16 = 2.25 there.
  Vec3 mid = TweenRunner::CatmullRom(pts, 0.5f);
  EXPECT_GT(mid.y, 2.0f) << "a curve overshoots between two points at equal height, a polyline would not";
}

TEST_F(TweenTest, ValueTweenPingPongAndLoop) {
  auto& go = scene().CreateObject("o");
  // Shared with the callback because the ping-pong tween is still running when the test body
  // returns.
  auto values = std::make_shared<std::vector<float>>();
  TweenParams p = Linear(0.1f);
  p.loop = LoopType::PingPong;
  p.onValue = [values](float v) { values->push_back(v); };
  scenes.tweens().ValueTo(go, 0, 1, p);
  Frames(12);
  ASSERT_EQ(values->size(), 12u);
  // Index 5 is the sixth frame, 30 ticks in and at the top; index 8 is on the way down and index
  // 11 back at the start.
  EXPECT_FLOAT_EQ((*values)[5], 1.0f);
  EXPECT_LT((*values)[8], 1.0f);
  EXPECT_FLOAT_EQ((*values)[11], 0.0f);
  EXPECT_EQ(scenes.tweens().Count(go), 1) << "a ping-pong never completes";
}

TEST_F(TweenTest, EasesStartAtZeroAndEndAtOne) {
  // Relies on Spring being the last ease: one added after it would not be covered.
  for (int e = 0; e <= static_cast<int>(Ease::Spring); ++e) {
    EXPECT_EQ(ApplyEase(static_cast<Ease>(e), 0), 0.0f) << e;
    EXPECT_EQ(ApplyEase(static_cast<Ease>(e), 1), 1.0f) << e;
  }
  // Cubic ease-out at one half is 1 - 0.5^3 = 0.875.
  EXPECT_NEAR(ApplyEase(Ease::EaseOutCubic, 0.5f), 0.875f, 1e-6);
  EXPECT_NEAR(ApplyEase(Ease::EaseInOutExpo, 0.5f), 0.5f, 1e-6);
}

TEST_F(TweenTest, TweenEndsWithItsObject) {
  auto& go = scene().CreateObject("o");
  scenes.tweens().MoveX(go, 3, Linear(1));
  scenes.Destroy(&go);
  Frames(2);
  EXPECT_EQ(scenes.tweens().size(), 0u);
}

}  // namespace
