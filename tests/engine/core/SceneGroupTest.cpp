// Groups of objects (an object and everything under it) that hang across the loaded
// scene and the kept one: a kept object's child made by the level, a kept object moved
// under a level object. Destroying such a group, or unloading the level under it, must
// leave no entry behind in either scene's lists (the build runs under the address
// sanitizer, which catches an Update on a freed component).
#include <algorithm>

#include "CoreFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

using SceneGroupTest = CoreFixture;

struct Group {
  GameObject* top;
  GameObject* middle;  // in the other scene than the top
  GameObject* bottom;  // in the top's scene, under the middle
};

enum class TopIn { Kept, Level };
enum class End { DestroyAtFrameEnd, DestroyImmediate, UnloadLevel };

struct Case {
  const char* what;
  TopIn top;
  End end;
  bool topSurvives;  // the rest always goes
};

TEST_F(SceneGroupTest, AGroupAcrossBothScenesLeavesNothingBehindWhenItGoes) {
  const Case cases[] = {
      {"kept top, destroyed at the end of the frame", TopIn::Kept, End::DestroyAtFrameEnd, false},
      {"kept top, destroyed at once", TopIn::Kept, End::DestroyImmediate, false},
      {"kept top, the level unloaded under it", TopIn::Kept, End::UnloadLevel, true},
      {"level top, destroyed at the end of the frame", TopIn::Level, End::DestroyAtFrameEnd, false},
      {"level top, destroyed at once", TopIn::Level, End::DestroyImmediate, false},
      {"level top, the level unloaded", TopIn::Level, End::UnloadLevel, false},
  };
  scenes.Register("Level", [](Scene&) {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scenes.LoadSceneNow("Level");
    log.clear();
    const std::size_t keptBefore = scenes.persistent().objectCount();

    auto make = [&](const char* name, Transform* parent) -> GameObject& {
      GameObject& go = scene().CreateObject(name, parent);
      go.AddComponent<Recorder>(&log, name).logUpdates = true;
      return go;
    };
    Group g{};
    g.top = &make("top", nullptr);
    if (c.top == TopIn::Kept) {
      scenes.DontDestroyOnLoad(*g.top);
      g.middle = &make("middle", &g.top->transform());  // made by the level under a kept object
      g.bottom = &make("bottom", nullptr);
      scenes.DontDestroyOnLoad(*g.bottom);
      g.bottom->transform().SetParent(&g.middle->transform());  // a kept object moved under it
    } else {
      g.middle = &make("middle", nullptr);
      scenes.DontDestroyOnLoad(*g.middle);
      g.middle->transform().SetParent(&g.top->transform());
      g.bottom = &make("bottom", &g.middle->transform());
    }
    Scene& topScene = c.top == TopIn::Kept ? scenes.persistent() : scene();
    Scene& otherScene = c.top == TopIn::Kept ? scene() : scenes.persistent();
    ASSERT_EQ(&g.top->scene(), &topScene);
    ASSERT_EQ(&g.middle->scene(), &otherScene);
    ASSERT_EQ(&g.bottom->scene(), &topScene);
    Handle<GameObject> top(g.top), middle(g.middle), bottom(g.bottom);
    Frames(3);
    ASSERT_EQ(std::count(log.begin(), log.end(), "bottom:Update"), 3) << "every part of the group runs";

    switch (c.end) {
      case End::DestroyAtFrameEnd:
        scenes.Destroy(g.top);
        EXPECT_TRUE(bottom) << "not before the frame ends";
        Frame();
        break;
      case End::DestroyImmediate:
        scenes.DestroyImmediate(g.top);
        break;
      case End::UnloadLevel:
        scenes.LoadScene("Level");
        Frame();
        break;
    }
    EXPECT_EQ(static_cast<bool>(top), c.topSurvives);
    EXPECT_FALSE(middle);
    EXPECT_FALSE(bottom);
    for (const char* gone : {"middle:OnDestroy", "bottom:OnDestroy"}) EXPECT_EQ(std::count(log.begin(), log.end(), gone), 1) << gone;
    EXPECT_EQ(std::count(log.begin(), log.end(), "top:OnDestroy"), c.topSurvives ? 0 : 1);
    if (top) {
      EXPECT_EQ(top->transform().childCount(), 0) << "the level's child is gone from under the kept object";
    }

    // Both scenes step on over where the group was, and the level goes again.
    log.clear();
    Frames(3);
    scenes.LoadScene("Level");
    Frame();
    Frame();
    for (const char* gone : {"middle:Update", "bottom:Update", "middle:FixedUpdate", "bottom:FixedUpdate"})
      EXPECT_EQ(std::count(log.begin(), log.end(), gone), 0) << gone;
    EXPECT_EQ(std::count(log.begin(), log.end(), "top:Update"), c.topSurvives ? 5 : 0);
    EXPECT_EQ(scene().objectCount(), 0u);
    EXPECT_EQ(scenes.persistent().objectCount(), keptBefore + (c.topSurvives ? 1 : 0));
    if (top) scenes.DestroyImmediate(top.get());
  }
}

TEST_F(SceneGroupTest, KeepingAnyPartOfAGroupKeepsAllOfIt) {
  // Asked of a part already kept, or of a level object under a kept one.
  scenes.Register("Level", [](Scene&) {});
  for (bool askTheKeptPart : {true, false}) {
    SCOPED_TRACE(askTheKeptPart ? "asked of the kept part" : "asked of a level part");
    scenes.LoadSceneNow("Level");
    GameObject& top = scene().CreateObject("top");
    GameObject& middle = scene().CreateObject("middle");
    scenes.DontDestroyOnLoad(middle);
    middle.transform().SetParent(&top.transform());
    GameObject& bottom = scene().CreateObject("bottom", &middle.transform());
    scenes.DontDestroyOnLoad(askTheKeptPart ? middle : bottom);
    for (GameObject* go : {&top, &middle, &bottom}) EXPECT_EQ(&go->scene(), &scenes.persistent()) << go->name();
    Handle<GameObject> kept(&top), h(&bottom);
    scenes.LoadScene("Level");
    Frame();
    ASSERT_TRUE(kept);
    EXPECT_TRUE(h);
    EXPECT_EQ(scenes.persistent().Find("top/middle/bottom"), &bottom);
    scenes.DestroyImmediate(kept.get());
  }
}

TEST_F(SceneGroupTest, AComponentWaitingForItsAwakeMayBeDestroyedBeforeItsTurn) {
  // While a scene is built, Awake waits for the build to end; meanwhile the object may go.
  class Destroyer : public Component {
   public:
    void Awake() override {
      if (victim) scenes().DestroyImmediate(victim);
    }
    GameObject* victim = nullptr;
  };
  for (bool keptFirst : {false, true}) {
    SCOPED_TRACE(keptFirst ? "moved to the kept scene, then destroyed" : "destroyed by an earlier Awake");
    log.clear();
    {
      Scene::BuildScope build(scene());
      Destroyer& destroyer = scene().CreateObject("destroyer").AddComponent<Destroyer>();
      GameObject& victim = scene().CreateObject("victim");
      victim.AddComponent<Recorder>(&log, "victim");
      scene().CreateObject("after").AddComponent<Recorder>(&log, "after");
      if (keptFirst) {
        scenes.DontDestroyOnLoad(victim);
        scenes.DestroyImmediate(&victim);
      } else {
        destroyer.victim = &victim;
      }
    }
    EXPECT_EQ(log, (std::vector<std::string>{"after:Awake"})) << "what never woke gets no Awake nor OnDestroy";
    Frame();
    EXPECT_EQ(log.back(), "after:Start");
  }
}

}  // namespace
