/*
 * Checks how coroutine routines started on a component wait, nest and end. StartRoutine runs the
 * body at once up to its first wait; later frames resume it when game time, real time, a frame
 * count or a condition allows. The bodies write their progress into a shared Probe, which the
 * tests compare after a chosen number of frames. Stopping a routine, or destroying or deactivating
 * its owner, must drop it without running the rest.
 */
#include "CoreFixture.h"
#include "engine/core/Routine.h"

using namespace engine;
using namespace enginetest;

namespace {

// Held by shared_ptr so that the test can still read the steps after a routine and its owner are
// gone.
struct Probe {
  std::vector<std::string> steps;
};

// The pointer is taken by value in these routines: a coroutine copies its parameters into its own
// frame, while a reference could dangle after the first wait.
Routine WaitGame(std::shared_ptr<Probe> p, double s) {
  p->steps.push_back("begin");
  co_await WaitSeconds(s);
  p->steps.push_back("after game wait");
}

Routine WaitReal(std::shared_ptr<Probe> p, double s) {
  co_await WaitRealSeconds(s);
  p->steps.push_back("after real wait");
}

Routine Frames3(std::shared_ptr<Probe> p) {
  for (int i = 0; i < 3; ++i) {
    co_await NextFrame();
    p->steps.push_back("frame");
  }
}

Routine Inner(std::shared_ptr<Probe> p) {
  p->steps.push_back("inner begin");
  co_await WaitSeconds(0.05);
  p->steps.push_back("inner end");
}

Routine Outer(std::shared_ptr<Probe> p) {
  co_await Inner(p);
  p->steps.push_back("outer end");
}

// Holds a heap value across the wait so ASan sees any use after the frame is freed.
Routine Long(std::shared_ptr<Probe> p, Component* owner) {
  std::vector<int> big(1000, 7);
  co_await WaitSeconds(1.0);
  p->steps.push_back("resumed " + std::to_string(big[999]) + owner->gameObject().name());
}

class Host : public Component {};

using RoutineTest = CoreFixture;

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitThenResumesOnGameTime) {
  auto p = std::make_shared<Probe>();
  auto& h = scene().CreateObject("h").AddComponent<Host>();
  h.StartRoutine(WaitGame(p, 0.1));
  EXPECT_EQ(p->steps, std::vector<std::string>{"begin"});
  Frames(5);
  // Five frames are 0.083 s, short of the 0.1 s asked for; the sixth completes it.
  EXPECT_EQ(p->steps.size(), 1u);
  Frame();
  EXPECT_EQ(p->steps.back(), "after game wait");
}

TEST_F(RoutineTest, TimeScaleZeroStopsGameWaitsButNotRealWaits) {
  auto p = std::make_shared<Probe>();
  auto& h = scene().CreateObject("h").AddComponent<Host>();
  ctx.time.timeScale = 0;
  h.StartRoutine(WaitGame(p, 0.1));
  h.StartRoutine(WaitReal(p, 0.1));
  // Half a second of real time, well past 0.1 s, but no game time at all. Once the scale is 1
  // again the game wait still needs its full six frames.
  Frames(30);
  EXPECT_EQ(p->steps, (std::vector<std::string>{"begin", "after real wait"}));
  ctx.time.timeScale = 1;
  Frames(6);
  EXPECT_EQ(p->steps.back(), "after game wait");
}

TEST_F(RoutineTest, FrameWaitsAndNestedRoutines) {
  auto p = std::make_shared<Probe>();
  auto& h = scene().CreateObject("h").AddComponent<Host>();
  h.StartRoutine(Frames3(p));
  Frames(2);
  EXPECT_EQ(p->steps.size(), 2u);
  // Only one of these three frames adds a step, because the loop ends after its third wait.
  Frames(3);
  EXPECT_EQ(p->steps.size(), 3u);
  p->steps.clear();
  h.StartRoutine(Outer(p));
  EXPECT_EQ(p->steps, std::vector<std::string>{"inner begin"});
  // Inner's 0.05 s takes three frames; the fourth leaves room for Outer to carry on after it.
  Frames(4);
  EXPECT_EQ(p->steps, (std::vector<std::string>{"inner begin", "inner end", "outer end"}));
}

TEST_F(RoutineTest, StopRoutineAndStopAll) {
  auto p = std::make_shared<Probe>();
  auto& h = scene().CreateObject("h").AddComponent<Host>();
  RoutineId id = h.StartRoutine(WaitGame(p, 0.05));
  h.StartRoutine(WaitReal(p, 0.05));
  h.StopRoutine(id);
  Frames(10);
  EXPECT_EQ(p->steps, (std::vector<std::string>{"begin", "after real wait"}));
  h.StartRoutine(WaitGame(p, 0.05));
  h.StopAllRoutines();
  Frames(10);
  // This "begin" comes from the routine just started: it ran up to its wait and was stopped there.
  EXPECT_EQ(p->steps.back(), "begin");
  EXPECT_EQ(scenes.routines().size(), 0u);
}

TEST_F(RoutineTest, OwnerDestroyedMidWaitNeverResumes) {
  auto p = std::make_shared<Probe>();
  auto& go = scene().CreateObject("h");
  auto& h = go.AddComponent<Host>();
  h.StartRoutine(Long(p, &h));
  Frames(10);
  scenes.Destroy(&go);
  // With the ten frames before, this goes far beyond the 1 s wait, so a routine that outlived its
  // owner would have resumed and read the destroyed component.
  Frames(100);
  EXPECT_TRUE(p->steps.empty());
  EXPECT_EQ(scenes.routines().size(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheOwnerEndsItsRoutines) {
  auto p = std::make_shared<Probe>();
  auto& go = scene().CreateObject("h");
  auto& h = go.AddComponent<Host>();
  h.StartRoutine(WaitGame(p, 0.05));
  go.SetActive(false);
  // Switching the object back on does not revive what the deactivation ended.
  go.SetActive(true);
  Frames(10);
  EXPECT_EQ(p->steps, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, WaitUntilPredicate) {
  auto p = std::make_shared<Probe>();
  auto flag = std::make_shared<bool>(false);
  auto& h = scene().CreateObject("h").AddComponent<Host>();
  // Captures nothing and takes its state as parameters, which are kept in the coroutine's frame;
  // captures would stay in the lambda object instead.
  auto body = [](std::shared_ptr<Probe> pr, std::shared_ptr<bool> f) -> Routine {
    auto ready = [f] { return *f; };  // named: see WaitUntil
    co_await WaitUntil(ready);
    pr->steps.push_back("done");
  };
  h.StartRoutine(body(p, flag));
  Frames(5);
  EXPECT_TRUE(p->steps.empty());
  *flag = true;
  Frame();
  EXPECT_EQ(p->steps, std::vector<std::string>{"done"});
}

}  // namespace
