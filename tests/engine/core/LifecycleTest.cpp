/*
 * Pins down the order in which scenes, objects and components come to life, are updated and die,
 * plus lookup, messages, templates and transforms. Most tests build objects in the fixture's empty
 * scene, step it with Frame and compare the shared log that Recorder components write to. A frame
 * is 5 ticks and a physics step 6, so the first frame has no FixedUpdate and the second has one;
 * expected logs depend on how many frames ran before. Handles are used to ask whether an object is
 * still alive, since a plain reference can't tell.
 */
#include "CoreFixture.h"
#include "engine/core/TemplateRegistry.h"

using namespace engine;
using namespace enginetest;

namespace {

using LifecycleTest = CoreFixture;

TEST_F(LifecycleTest, SceneBuildAwakesInCreationOrderThenStartsBeforeFirstUpdate) {
  scenes.Register("Level", [this](Scene& s) {
    auto& a = s.CreateObject("a").AddComponent<Recorder>(&log, "a");
    a.logUpdates = true;
    log.push_back("built a");
    s.CreateObject("b").AddComponent<Recorder>(&log, "b");
    log.push_back("built b");
  });
  scenes.LoadScene("Level");
  Frame();  // switch happens at the end of this frame
  // Awake is held back until the builder has returned, so a component can find objects that the
  // builder creates after it. Both "built" lines therefore come before the first Awake.
  EXPECT_EQ(log, (std::vector<std::string>{"built a", "built b", "a:Awake", "b:Awake"}));
  log.clear();
  Frame();
  // b is started too, but its logUpdates is off, so only a reports its updates. The step is there
  // because this is the second frame: 5 + 5 ticks cover the 6 needed.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "b:Start", "a:FixedUpdate", "a:Update"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameAwakesAtOnceAndStartsBeforeItsFirstStep) {
  class Spawner : public Component {
   public:
    explicit Spawner(std::vector<std::string>* l) : log(l) {}
    void Update() override {
      // Without this guard each later Update would spawn another child and add its lines to the
      // log.
      if (done) return;
      done = true;
      auto& r = gameObject().scene().CreateObject("child").AddComponent<Recorder>(log, "c");
      r.logUpdates = true;
      log->push_back("spawned");
    }
    std::vector<std::string>* log;
    bool done = false;
  };
  scene().CreateObject("spawner").AddComponent<Spawner>(&log);
  Frame();
  // Awake runs inside AddComponent, before "spawned" is logged. The child gets neither Start nor
  // Update in the frame that created it.
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "spawned"}));
  log.clear();
  Frame();  // frame 2: the first physics step (6 ticks) happens here
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "c:Start");
  EXPECT_EQ(log[1], "c:FixedUpdate");
}

TEST_F(LifecycleTest, InactiveObjectAwakesWhenFirstActivated) {
  auto& go = scene().CreateObject("panel");
  go.SetActive(false);
  go.AddComponent<Recorder>(&log, "p");
  Frames(3);
  EXPECT_TRUE(log.empty());
  go.SetActive(true);
  // SetActive itself runs the late Awake, with no frame in between; Start still waits for the next
  // frame.
  EXPECT_EQ(log, (std::vector<std::string>{"p:Awake"}));
  Frame();
  EXPECT_EQ(log.back(), "p:Start");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndImmediateAtOnce) {
  auto& a = scene().CreateObject("a");
  a.AddComponent<Recorder>(&log, "a");
  auto& b = scene().CreateObject("b");
  b.AddComponent<Recorder>(&log, "b");
  Handle<GameObject> ha(&a), hb(&b);
  scenes.Destroy(&a);
  EXPECT_TRUE(ha) << "still alive until the end of the frame";
  Frame();
  EXPECT_FALSE(ha);
  scenes.DestroyImmediate(&b);
  EXPECT_FALSE(hb);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:OnDestroy"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b:OnDestroy"), 1);
}

TEST_F(LifecycleTest, EachFrameHookReachesTheTypesThatOverrideItInCreationOrder) {
  // Only what a type overrides is called; a type inherits what its base class overrides.
  class LateOnly : public Component {
   public:
    explicit LateOnly(std::vector<std::string>* l) : log(l) {}
    void LateUpdate() override { log->push_back("late:LateUpdate"); }
    std::vector<std::string>* log;
  };
  // Overrides nothing itself, so its hooks must come from Recorder. Looking only at the type's own
  // methods would leave it without updates.
  class FromRecorder : public Recorder {
   public:
    using Recorder::Recorder;
  };
  class Killer : public Component {
   public:
    void Update() override {
      if (victim) scenes().DestroyImmediate(victim);
      victim = nullptr;
    }
    GameObject* victim = nullptr;
  };
  EXPECT_EQ(HooksOf<Component>(), 0);
  EXPECT_EQ(HooksOf<LateOnly>(), kLateUpdateHook);
  EXPECT_EQ(HooksOf<Recorder>(), kFixedUpdateHook | kUpdateHook);
  EXPECT_EQ(HooksOf<FromRecorder>(), kFixedUpdateHook | kUpdateHook);

  auto& a = scene().CreateObject("a");
  a.AddComponent<LateOnly>(&log);
  a.AddComponent<FromRecorder>(&log, "a").logUpdates = true;
  // Created between a and b on purpose: its Update runs after a's and before b's, so it can
  // destroy b while the pass is under way.
  auto& killer = scene().CreateObject("killer").AddComponent<Killer>();
  auto& b = scene().CreateObject("b");
  b.AddComponent<Recorder>(&log, "b").logUpdates = true;
  // Gets the Start calls out of the way. Two frames are 10 ticks, one step with 4 left over; the
  // next frame makes that 9, which is again exactly one step.
  Frames(2);
  log.clear();
  Frame();  // a frame with one physics step
  // A hook is run for the whole scene before the next hook begins. That is why LateOnly comes last
  // although it was added first.
  EXPECT_EQ(log, (std::vector<std::string>{"a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update",
                                           "late:LateUpdate"}));
  log.clear();
  killer.victim = &b;  // destroyed during the Update pass, before its turn
  Frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "b:Update"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b:OnDestroy"), 1);
  log.clear();
  // Only this component is disabled, not its object, so LateOnly beside it goes on. The next frame
  // has a physics step as well, so the log shows both FixedUpdate and Update being skipped.
  a.GetComponent<FromRecorder>()->SetEnabled(false);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"late:LateUpdate"})) << "a disabled component is skipped";
}

TEST_F(LifecycleTest, DestroyAfterDelayUsesGameTime) {
  auto& a = scene().CreateObject("a");
  Handle<GameObject> h(&a);
  scenes.Destroy(&a, 0.1f);
  // 0.1 s is six frames: after five (0.083 s) the object lives, and the sixth destroys it.
  Frames(5);
  EXPECT_TRUE(h);
  Frame();
  EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
  auto& p = scene().CreateObject("p");
  auto& c = scene().CreateObject("c", &p.transform());
  Handle<GameObject> hc(&c);
  scenes.Destroy(&p);
  Frame();
  EXPECT_FALSE(hc);
  EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, FindByNameTagPathAndComponents) {
  auto& canvas = scene().CreateObject("Canvas_3");
  auto& alert = scene().CreateObject("ShowAlert", &canvas.transform());
  alert.SetTag("AlertTxt");
  alert.AddComponent<Recorder>(&log);
  EXPECT_EQ(scene().Find("Canvas_3/ShowAlert"), &alert);
  EXPECT_EQ(canvas.FindChild("ShowAlert"), &alert);
  EXPECT_EQ(scenes.FindWithTag("AlertTxt"), &alert);
  EXPECT_NE(canvas.GetComponentInChildren<Recorder>(), nullptr);
  alert.SetActive(false);
  // The lookups differ on inactive objects: FindWithTag skips them, FindChild returns them, and
  // GetComponentInChildren skips them unless passed true.
  EXPECT_EQ(scenes.FindWithTag("AlertTxt"), nullptr) << "finding by tag sees active objects only";
  EXPECT_EQ(canvas.FindChild("ShowAlert"), &alert) << "a child is found even when inactive";
  EXPECT_EQ(canvas.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(canvas.GetComponentInChildren<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, SendMessageReachesEveryComponentWithTheMethod) {
  auto& go = scene().CreateObject("o");
  go.AddComponent<Recorder>(&log, "x");
  go.AddComponent<Recorder>(&log, "y");
  // The values must fit PingWith's parameters in order, an int and then a string.
  Arg args[] = {7, std::string("seven")};
  // The result is the number of components that had the method, here both Recorders; an unknown
  // name gives 0 and is not an error.
  EXPECT_EQ(go.SendMessage("PingWith", args), 2);
  EXPECT_EQ(go.SendMessage("Nobody"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "x:PingWith 7 seven"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "y:PingWith 7 seven"), 1);
}

TEST_F(LifecycleTest, TemplateInstancesAreNamedCloneAndAwakeAfterTheBuilder) {
  scenes.templates().Register("Boom", [this](GameObject& go) {
    go.SetTag("Bullet");
    go.AddComponent<Recorder>(&log, "boom");
    log.push_back("builder done");
  });
  GameObject* b = scenes.templates().Instantiate(scene(), "Boom", {3, 4, 0});
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->name(), "Boom(Clone)");
  EXPECT_EQ(b->transform().position(), Vec3(3, 4, 0));
  // Awake waits for the builder, as in a scene build, so it sees the tag and whatever else the
  // builder set.
  EXPECT_EQ(log, (std::vector<std::string>{"builder done", "boom:Awake"}));
  EXPECT_EQ(scenes.templates().Instantiate(scene(), "Nope"), nullptr);
}

TEST_F(LifecycleTest, KeptObjectsSurviveASceneLoad) {
  scenes.Register("Next", [](Scene&) {});
  auto& keep = scene().CreateObject("Keeper");
  auto& r = keep.AddComponent<Recorder>(&log, "k");
  r.logUpdates = true;
  auto& gone = scene().CreateObject("Gone");
  Handle<GameObject> hk(&keep), hg(&gone);
  scenes.DontDestroyOnLoad(keep);
  // Due after 0.1 s, or six frames. The scene switch comes at the end of the first, so the call is
  // still pending when its old scene goes away.
  r.Invoke("Ping", 0.1f);
  scenes.LoadScene("Next");
  Frame();
  EXPECT_TRUE(hk);
  EXPECT_FALSE(hg);
  EXPECT_EQ(scene().name(), "Next");
  Frames(6);
  // Ping adds the frame number to its text, so only the beginning is compared.
  EXPECT_TRUE(std::find_if(log.begin(), log.end(), [](auto& s) { return s.rfind("k:Ping@", 0) == 0; }) != log.end())
      << "a kept object's scheduled call goes on";
}

TEST_F(LifecycleTest, SceneSwitchHappensAtEndOfFrameAndEndsOldCalls) {
  scenes.Register("Next", [](Scene&) {});
  auto& go = scene().CreateObject("o");
  auto& r = go.AddComponent<Recorder>(&log, "o");
  r.InvokeRepeating("Ping", 0, 0.02f);
  scenes.LoadScene("Next");
  EXPECT_EQ(scene().name(), "Empty") << "not before the frame ends";
  Frame();
  EXPECT_EQ(scene().name(), "Next");
  // The repeating call would go on for ever; it has to leave the scheduler together with the
  // object that owned it.
  EXPECT_EQ(scenes.scheduler().size(), 0u);
}

TEST_F(LifecycleTest, FacingLeftHalfTurnIsExact) {
  Quat q = Quat::Euler(0, 180, 0);
  // Compared exactly, on purpose. A half turn uses the sine and cosine of 90 degrees, and in
  // floating point that cosine comes out as a tiny non-zero number, which would leave w slightly
  // off 0.
  EXPECT_EQ(q.y, 1.0f);
  EXPECT_EQ(q.x, 0.0f);
  EXPECT_EQ(q.z, 0.0f);
  EXPECT_EQ(q.w, 0.0f);
  auto& go = scene().CreateObject("p");
  go.transform().SetRotation(q);
  EXPECT_EQ(go.transform().rotation(), q);
  EXPECT_EQ(go.transform().rotation().y, 1.0f);
  go.transform().SetRotation(Quat::Euler(0, 0, 0));
  EXPECT_EQ(go.transform().rotation(), Quat::Identity());
}

TEST_F(LifecycleTest, CachedWorldPlacementFollowsEveryChangeAbove) {
  auto& a = scene().CreateObject("a");
  auto& b = scene().CreateObject("b", &a.transform());
  auto& c = scene().CreateObject("c", &b.transform());
  Transform& ta = a.transform();
  Transform& tb = b.transform();
  Transform& tc = c.transform();
  tb.SetLocalPosition({1, 0, 0});
  tc.SetLocalPosition({0, 1, 0});
  EXPECT_EQ(tc.position(), Vec3(1, 1, 0));  // cached now
  std::uint32_t seen = tc.version();
  // Nothing tells c directly that its grandparent moved; both its version and its cached position
  // have to show it.
  ta.SetLocalPosition({10, 0, 0});  // two levels up
  EXPECT_NE(tc.version(), seen);
  EXPECT_EQ(tc.position(), Vec3(11, 1, 0));
  tb.SetLocalScale({2, 3, 1});
  ta.SetLocalRotation(Quat::Euler(0, 0, 90));  // a second change before anything is read
  // Works out c's place by hand from the local values, without c's cache. c's (0, 1, 0) scaled by
  // (2, 3, 1) is (0, 3, 0), and b's offset makes it (1, 3, 0); a then turns and moves that point.
  const Vec3 fresh = ta.TransformPoint(tb.localPosition() + tb.localRotation().Rotate(tc.localPosition().Scaled(tb.localScale())));
  EXPECT_EQ(tc.position(), fresh);
  EXPECT_EQ(tc.lossyScale(), Vec3(2, 3, 1));
  EXPECT_EQ(tc.rotation(), Quat::Euler(0, 0, 90));
  seen = tc.version();
  EXPECT_EQ(tc.version(), seen) << "reading changes nothing";
  // With false the local values are kept and the world placement changes, so c lands at its own
  // (0, 1, 0) with scale 1.
  tc.SetParent(nullptr, false);  // re-parenting moves it
  EXPECT_NE(tc.version(), seen);
  EXPECT_EQ(tc.position(), Vec3(0, 1, 0));
  EXPECT_EQ(tc.lossyScale(), Vec3(1, 1, 1));
}

TEST_F(LifecycleTest, ChildWorldPositionFollowsParentScaleAndFlip) {
  auto& p = scene().CreateObject("p");
  auto& c = scene().CreateObject("c", &p.transform());
  p.transform().SetPosition({10, 2, 0});
  p.transform().SetLocalScale({2, 2, 1});
  c.transform().SetLocalPosition({1, 0.5f, 0});
  // The parent's scale applies to the child's offset: 10 + 1 * 2 = 12 and 2 + 0.5 * 2 = 3. The
  // half turn below mirrors x only, giving 10 - 2 = 8.
  EXPECT_EQ(c.transform().position(), Vec3(12, 3, 0));
  p.transform().SetRotation(Quat::Euler(0, 180, 0));
  EXPECT_EQ(c.transform().position(), Vec3(8, 3, 0));
  // Setting a world position under a flipped and scaled parent means undoing both: the local
  // offset has to become (2.5, 1.5, 0) to land on (5, 5, 0).
  c.transform().SetPosition({5, 5, 0});
  EXPECT_EQ(c.transform().position(), Vec3(5, 5, 0));
}

}  // namespace
