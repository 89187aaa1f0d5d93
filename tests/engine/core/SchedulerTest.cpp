/*
 * Checks delayed and repeating calls that a component schedules on itself, by registered name or
 * by member pointer. Counter records what ran, and the tests advance whole frames and compare.
 * Game time moves 5 ticks a frame at normal scale, with 300 ticks to the second, so a delay in
 * seconds turns into an exact frame number.
 */
#include "CoreFixture.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace enginetest;

namespace {

class Counter : public Component {
 public:
  // Registers the methods under the names the scheduler looks up; NeverRegistered is left out on
  // purpose, for the test of unregistered members.
  Counter() {
    Method("Tick", &Counter::Tick);
    Method("Other", &Counter::Other);
    Method("CancelSelf", &Counter::CancelSelf);
    Method("Reschedule", &Counter::Reschedule);
  }
  void Tick() { ticks.push_back(time().frameCount); }
  void Other() { ++others; }
  // Cancels its own repetition while that very call is running, so the scheduler must cope with an
  // entry removed under it.
  void CancelSelf() {
    ++selfCalls;
    CancelInvoke("CancelSelf");
  }
  void Reschedule() {
    ++reschedules;
    if (reschedules < 3) Invoke("Reschedule", 0.05f);
  }
  void NeverRegistered() {}
  // Holds the frame number of each Tick call, not a time, so tests can check when a call ran as
  // well as how often.
  std::vector<std::int64_t> ticks;
  int others = 0, selfCalls = 0, reschedules = 0;
};

using SchedulerTest = CoreFixture;

TEST_F(SchedulerTest, DelayedCallRunsInFirstFrameReachingItsTime) {
  auto& c = scene().CreateObject("o").AddComponent<Counter>();
  Frame();  // game time 5 ticks
  c.Invoke("Tick", 0.2f);  // due at 5 + 60 ticks = frame 13
  // Frame 12 stands at 60 ticks, 5 short of the due time of 65.
  Frames(11);
  EXPECT_TRUE(c.ticks.empty()) << "0.2 s has not passed at frame 12";
  Frame();
  ASSERT_EQ(c.ticks.size(), 1u);
  EXPECT_EQ(c.ticks[0], 13);
  EXPECT_FALSE(c.IsInvoking("Tick"));
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsCallsUntilTimeRuns) {
  auto& c = scene().CreateObject("o").AddComponent<Counter>();
  c.Invoke("Tick", 0.05f);
  ctx.time.timeScale = 0;
  Frames(100);
  EXPECT_TRUE(c.ticks.empty());
  EXPECT_TRUE(c.IsInvoking("Tick"));
  ctx.time.timeScale = 1;
  // The delay of 0.05 s is 15 ticks, three frames; the hundred frames at scale 0 counted nothing
  // towards it.
  Frames(3);
  EXPECT_EQ(c.ticks.size(), 1u);
}

TEST_F(SchedulerTest, RepeatingCallsStackAndCancelByNameRemovesAll) {
  auto& c = scene().CreateObject("o").AddComponent<Counter>();
  c.InvokeRepeating("Tick", 0.1f, 0.1f);
  c.InvokeRepeating("Tick", 0.1f, 0.1f);
  c.InvokeRepeating("Other", 0.1f, 0.1f);
  Frames(6);  // 30 ticks = 0.1 s
  EXPECT_EQ(c.ticks.size(), 2u) << "two stacked repetitions both fire";
  c.CancelInvoke("Tick");
  EXPECT_FALSE(c.IsInvoking("Tick"));
  EXPECT_TRUE(c.IsInvoking("Other"));
  Frames(12);
  EXPECT_EQ(c.ticks.size(), 2u);
  // After 18 frames game time is 90 ticks, so Other ran at 30, 60 and 90, untouched by the
  // cancelling of Tick.
  EXPECT_EQ(c.others, 3);
  c.CancelInvoke();
  EXPECT_FALSE(c.IsInvoking());
}

TEST_F(SchedulerTest, IntervalShorterThanAFrameRunsOncePerFrame) {
  auto& c = scene().CreateObject("o").AddComponent<Counter>();
  // The interval is 3 ticks against a frame of 5; missed repetitions are not made up, which gives
  // ten calls in ten frames.
  c.InvokeRepeating("Tick", 0.01f, 0.01f);
  Frames(10);
  ASSERT_EQ(c.ticks.size(), 10u);
  for (std::size_t i = 0; i < c.ticks.size(); ++i) EXPECT_EQ(c.ticks[i], static_cast<std::int64_t>(i + 1));
}

TEST_F(SchedulerTest, ScheduleAndCancelFromInsideACall) {
  auto& c = scene().CreateObject("o").AddComponent<Counter>();
  c.InvokeRepeating("CancelSelf", 0, 0.02f);
  // Runs at once and then twice more, 15 ticks apart, because the method stops rescheduling itself
  // when its count reaches 3.
  c.Invoke("Reschedule", 0);
  Frames(40);
  EXPECT_EQ(c.selfCalls, 1);
  EXPECT_EQ(c.reschedules, 3);
}

TEST_F(SchedulerTest, CallsEndWithTheirOwner) {
  auto& go = scene().CreateObject("o");
  auto& c = go.AddComponent<Counter>();
  c.InvokeRepeating("Tick", 0, 0.02f);
  Frames(2);
  scenes.Destroy(&go);
  Frame();
  EXPECT_EQ(scenes.scheduler().size(), 0u);
  Frames(5);  // would use a freed owner under ASan if anything were left
}

TEST_F(SchedulerTest, UnknownMethodIsLoggedNotFatal) {
  auto& c = scene().CreateObject("o").AddComponent<Counter>();
  Log::ClearRecord();
  c.Invoke("NoSuchMethod", 0);
  Frame();
  EXPECT_TRUE(Log::Contains("NoSuchMethod"));
}

TEST_F(SchedulerTest, CallsByMemberUseTheRegisteredName) {
  auto& c = scene().CreateObject("o").AddComponent<Counter>();
  c.Invoke(&Counter::Tick, 0.05f);
  c.InvokeRepeating(&Counter::Other, 0.02f, 0.02f);
  EXPECT_TRUE(c.IsInvoking("Tick")) << "the member is scheduled under its registered name";
  EXPECT_TRUE(c.IsInvoking(&Counter::Other));
  Frames(3);
  // Three frames make 15 ticks, exactly the 0.05 s delay.
  EXPECT_EQ(c.ticks.size(), 1u);
  c.CancelInvoke(&Counter::Other);
  EXPECT_FALSE(c.IsInvoking("Other"));
  int others = c.others;
  Frames(5);
  EXPECT_EQ(c.others, others);
}

TEST_F(SchedulerTest, AnUnknownNameOrUnregisteredMemberIsReportedOnceWhereItIsCalled) {
  auto& c = scene().CreateObject("walker").AddComponent<Counter>();
  Log::ClearRecord();
  c.Invoke("WalkAnimaton", 0.1f);
  c.InvokeRepeating("WalkAnimaton", 0.1f, 0.1f);
  c.CancelInvoke("WalkAnimaton");
  // Invoke, InvokeRepeating and CancelInvoke all got the same unknown name, yet they leave one
  // record between them.
  ASSERT_EQ(Log::Record().size(), 1u) << "reported once, at the first call, not when it comes due";
  EXPECT_TRUE(Log::Contains("Invoke on \"walker\""));
  EXPECT_TRUE(Log::Contains("\"WalkAnimaton\""));
  EXPECT_FALSE(c.IsInvoking()) << "nothing is scheduled for a name nobody registered";

  c.Invoke(&Counter::NeverRegistered, 0.1f);
  c.Invoke(&Counter::NeverRegistered, 0.2f);
  // The unregistered member adds one record to the earlier one, and its second call with another
  // delay adds none.
  ASSERT_EQ(Log::Record().size(), 2u);
  EXPECT_TRUE(Log::Contains("never registered"));
  EXPECT_FALSE(c.IsInvoking());
  Frames(30);
  EXPECT_EQ(Log::Record().size(), 2u) << "nothing further is reported when time passes";
}

}  // namespace
