/*
 * Builds small scenes and steps them one physics step at a time, then reads the shared event list
 * to check which enter, stay and exit callbacks arrived, on which step and in what order. The
 * first tests follow one pair from start to end, with and without a dynamic side. The later ones
 * take a collider away, change it while it overlaps, or compare callback order. Table-driven tests
 * reload the scene for each case, so neither objects nor recorded events carry over.
 */
#include <algorithm>
#include <optional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using TriggerTest = PhysicsFixture;

TEST_F(TriggerTest, PassingThroughAZoneGivesEnterAStayEveryStepThenExitOnBothSides) {
  GameObject& zone = Object("zone", {0, 0});
  Box(zone, {2, 2}, true);
  Watch(zone);
  GameObject& ball = Object("ball", {0, 2.5f});
  Body(ball, BodyType2D::Dynamic, 0).SetVelocity({0, -5});
  Box(ball, {0.5f, 0.5f});
  Watch(ball);

  Step(60);

  const auto seen = Of("ball", "", "zone");
  ExpectEnterStaysExit(seen);
  EXPECT_GT(seen.size(), 15u);  // about 2.5 units at 0.1 a step
  const auto mirrored = Of("zone", "", "ball");
  // Stops here on a mismatch, because the loop below indexes both lists by the same position.
  ASSERT_EQ(mirrored.size(), seen.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(mirrored[i].kind, seen[i].kind);
    EXPECT_EQ(mirrored[i].step, seen[i].step);
  }
}

TEST_F(TriggerTest, StayKeepsComingWhileTheBodySleepsInTheZone) {
  GameObject& zone = Object("zone", {0, 0});
  Box(zone, {4, 4}, true);
  GameObject& sleeper = Object("sleeper", {0, 0});
  // With no gravity and no velocity the body lies still, so Box2D can put it to sleep within the
  // 100 steps.
  Rigidbody2D& rb = Body(sleeper, BodyType2D::Dynamic, 0);
  Box(sleeper, {1, 1});
  Watch(sleeper);

  Step(100);

  EXPECT_TRUE(rb.IsSleeping());
  EXPECT_EQ(Count("sleeper", "enter"), 1);
  // The first step gives the enter and each of the other 99 a stay, so a sleeping body must not
  // drop out of the reporting.
  EXPECT_EQ(Count("sleeper", "stay"), 99);
  EXPECT_EQ(Count("sleeper", "exit"), 0);
}

// Box2D makes no contacts unless a side is dynamic; the world tests these pairs itself.
TEST_F(TriggerTest, PairsWithoutADynamicSideStillReportTriggers) {
  struct Case {
    const char* name;
    bool moverTrigger;
    // Without a value, Body is not called at all, which is a different case from a body of type
    // Static.
    std::optional<BodyType2D> target;  // none: a collider without a body
    bool targetTrigger;
    bool reports;
  };
  const Case cases[] = {
      {"kinematic trigger through a static collider", true, std::nullopt, false, true},
      {"kinematic solid through a static trigger", false, std::nullopt, true, true},
      {"kinematic trigger through a kinematic solid", true, BodyType2D::Kinematic, false, true},
      {"two kinematic triggers", true, BodyType2D::Kinematic, true, true},
      {"kinematic trigger through a static body", true, BodyType2D::Static, false, true},
      {"two kinematic solids: nothing to report", false, BodyType2D::Kinematic, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reload();
    GameObject& target = Object("target", {0, 0});
    if (c.target) Body(target, *c.target, 0);
    Box(target, {1, 1}, c.targetTrigger);
    Watch(target);
    GameObject& mover = Object("mover", {-3, 0});
    // At 0.1 units a step the mover goes from x = -3 to about 3. The two unit boxes overlap
    // between -1 and 1, so the pair begins and ends within the 60 steps.
    Body(mover, BodyType2D::Kinematic).SetVelocity({5, 0});
    Box(mover, {1, 1}, c.moverTrigger);
    Watch(mover);

    Step(60);

    if (!c.reports) {
      // Both objects are watched, so an empty list means neither side heard anything. The checks
      // below need at least an enter and an exit, hence the continue.
      EXPECT_TRUE(events.empty());
      continue;
    }
    ExpectEnterStaysExit(Of("mover", "", "target"));
    ExpectEnterStaysExit(Of("target", "", "mover"));
  }
}

// The boxes overlap by 1.5 units and both are triggers, so only the lack of a Rigidbody2D on
// either side keeps them silent.
TEST_F(TriggerTest, TwoStaticCollidersNeverReport) {
  GameObject& a = Object("a", {0, 0});
  Box(a, {2, 2}, true);
  Watch(a);
  GameObject& b = Object("b", {0.5f, 0});
  Box(b, {2, 2}, true);
  Watch(b);
  Step(5);
  EXPECT_TRUE(events.empty());
}

// A collider that leaves the world ends its pairs at the next step. The survivor's exit
// names the collider that left; a destroyed one is stood in for by its name and tag.
TEST_F(TriggerTest, DisablingDeactivatingOrDestroyingEndsThePairOnBothSides) {
  enum class Act { Disable, Deactivate, Destroy, DestroyImmediate };
  // Indexed by the value of Act, so the order of names has to match the order of the enumerators.
  const char* actNames[] = {"disable", "deactivate", "destroy", "destroy immediately"};
  for (BodyType2D visitorType : {BodyType2D::Dynamic, BodyType2D::Kinematic})
    for (bool onVisitor : {true, false})
      for (Act act : {Act::Disable, Act::Deactivate, Act::Destroy, Act::DestroyImmediate}) {
        SCOPED_TRACE(std::string(actNames[static_cast<int>(act)]) + (onVisitor ? " the visitor" : " the zone") +
                     (visitorType == BodyType2D::Dynamic ? ", dynamic" : ", kinematic"));
        Reload();
        GameObject& zone = Object("zone", {0, 0});
        zone.SetTag("Coin");
        BoxCollider2D& zoneBox = Box(zone, {2, 2}, true);
        Watch(zone);
        GameObject& visitor = Object("visitor", {0, 0});
        visitor.SetTag("Player");
        Body(visitor, visitorType, 0);
        BoxCollider2D& visitorBox = Box(visitor, {0.5f, 0.5f});
        Watch(visitor);
        Step(3);
        ASSERT_EQ(Count("visitor", "enter"), 1);
        ASSERT_EQ(Count("zone", "enter"), 1);

        GameObject& acted = onVisitor ? visitor : zone;
        // Copied, not referenced: after either kind of destroy `acted` no longer refers to a live
        // object, yet its name and tag are compared below.
        const std::string actedName = acted.name(), actedTag = acted.tag();
        const std::string survivor = onVisitor ? "zone" : "visitor";
        switch (act) {
          case Act::Disable: (onVisitor ? visitorBox : zoneBox).SetEnabled(false); break;
          case Act::Deactivate: acted.SetActive(false); break;
          case Act::Destroy:
            scenes.Destroy(&acted);
            Step(1);  // gone at the end of this frame, after its physics step
            break;
          case Act::DestroyImmediate: scenes.DestroyImmediate(&acted); break;
        }
        // Drops the enter and the stays so far, including those of the extra frame that Destroy
        // needs, so the counts below cover only what follows the act.
        events.clear();
        Step(1);

        const auto exits = Of(survivor, "exit");
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_EQ(exits[0].other, actedName);
        EXPECT_EQ(exits[0].otherTag, actedTag);
        // A disabled collider's object is still active: its components hear the end too.
        EXPECT_EQ(Count(actedName, "exit"), act == Act::Disable ? 1 : 0);
        EXPECT_EQ(Count(survivor, "stay"), 0);

        Step(5);
        // Still one after five more steps: the exit is not repeated and the pair does not start
        // again.
        EXPECT_EQ(Count(survivor, "exit"), 1);
        EXPECT_EQ(Count(survivor, "enter") + Count(survivor, "stay"), 0);
        EXPECT_EQ(world().overlapCount(), 0u);

        // Disabling is the one act undone here. The survivor has had no enter since the list was
        // cleared, so the single one counted is a new pair beginning.
        if (act == Act::Disable) {
          (onVisitor ? visitorBox : zoneBox).SetEnabled(true);
          Step(1);
          EXPECT_EQ(Count(survivor, "enter"), 1);
        }
      }
}

// What the player's ground count relies on: a pair that goes on overlapping while its
// fixtures are rebuilt, its body changes type or its object changes shape is one pair.
TEST_F(TriggerTest, ChangingBodyOrShapeWhileOverlappingKeepsThePair) {
  // Pointers to the parts of the scene just built, owned by that scene, so a Rig is filled anew
  // after each Reload.
  struct Rig {
    GameObject* player;
    Rigidbody2D* rb;
    GameObject* feet;
    BoxCollider2D* feetBox;
  };
  // Scales for the player's 1 by 1 box. Going from small to big lowers its bottom edge by 0.175
  // (half heights 0.275 and 0.45) if the centre stays put, so the feet go deeper into the ground
  // and do not leave it.
  const Vec3 small{0.9f, 0.55f, 1}, big{0.9f, 0.9f, 1};
  struct Mutation {
    const char* name;
    std::function<void(PhysicsFixture&, Rig&)> run;
  };
  const Mutation mutations[] = {
      {"kinematic and back",
       [](PhysicsFixture& f, Rig& r) {
         // The ground has no body, so this leaves the pair without a dynamic side: it passes from
         // Box2D's contacts to the world's own test and later back, and neither handover may show
         // as an exit or an enter.
         r.rb->SetBodyType(BodyType2D::Kinematic);
         r.rb->SetVelocity({0, 0});
         f.Step(5);
         r.rb->SetBodyType(BodyType2D::Dynamic);
         f.Step(5);
       }},
      {"static and back",
       [](PhysicsFixture& f, Rig& r) {
         // A player with a Static body still gets its stays, unlike two colliders that have no
         // body at all.
         r.rb->SetBodyType(BodyType2D::Static);
         f.Step(5);
         r.rb->SetBodyType(BodyType2D::Dynamic);
         f.Step(5);
       }},
      {"grow animation: kinematic, scale flickers, dynamic",
       [small, big](PhysicsFixture& f, Rig& r) {
         r.rb->SetBodyType(BodyType2D::Kinematic);
         r.rb->SetVelocity({0, 0});
         // Runs big, small, big, small, big, so the player is big when it turns dynamic again.
         for (int k = 0; k < 5; ++k) {
           r.player->transform().SetLocalScale(k % 2 == 0 ? big : small);
           f.Step(3);
         }
         r.rb->SetBodyType(BodyType2D::Dynamic);
         f.Step(10);
       }},
      {"grow while dynamic",
       [big](PhysicsFixture& f, Rig& r) {
         r.player->transform().SetLocalScale(big);
         f.Step(10);
       }},
      {"resize the feet",
       [](PhysicsFixture& f, Rig& r) {
         r.feetBox->SetSize({0.6f, 0.3f});
         f.Step(5);
       }},
      {"move the feet's offset",
       [](PhysicsFixture& f, Rig& r) {
         r.feetBox->SetOffset({0.1f, 0.05f});
         f.Step(5);
       }},
      {"face left",
       [](PhysicsFixture& f, Rig& r) {
         r.player->transform().SetLocalRotation({0, 1, 0, 0});
         f.Step(5);
       }},
      {"teleport along the ground",
       [](PhysicsFixture& f, Rig& r) {
         // The ground reaches from x = -20 to 20, so the feet land on the same collider and the
         // pair must go on.
         r.player->transform().Translate({2, 0, 0});
         f.Step(5);
       }},
      {"move the feet child",
       [](PhysicsFixture& f, Rig& r) {
         // Scaled by 0.55, the feet move up 0.0275, half of the 0.055 they reach below the
         // player's box, so they still overlap the ground.
         r.feet->transform().SetLocalPosition({0.1f, -0.45f, 0});
         f.Step(5);
       }},
  };
  for (const Mutation& m : mutations) {
    SCOPED_TRACE(m.name);
    Reload();
    GameObject& ground = Object("ground", {0, -1});
    ground.SetTag("Physics");
    Box(ground, {40, 1});
    Rig r;
    r.player = &Object("player", {0, 0});
    r.player->transform().SetLocalScale(small);
    r.rb = &Body(*r.player);
    r.rb->SetFixedRotation(true);
    Box(*r.player, {1, 1});
    Watch(*r.player);
    // The feet have no body of their own and hang under the player, centred on the bottom edge of
    // its box, so changes to the player's body and scale reach this trigger too.
    r.feet = &Object("feet", {0, -0.5f}, r.player);
    r.feetBox = &Box(*r.feet, {0.8f, 0.2f}, true);
    Watch(*r.feet);
    // Time to fall the 0.225 units from the player's bottom edge at -0.275 to the ground's top at
    // -0.5 and settle there.
    Step(40);
    ASSERT_EQ(Count("feet", "enter", "ground"), 1);
    ASSERT_EQ(Count("player", "collide", "ground"), 1);

    const std::int64_t before = step();
    const int staysBefore = Count("feet", "stay", "ground");
    m.run(*this, r);
    // Mutations run different numbers of steps, so the stays are compared with the steps that
    // really passed; one missed or doubled stay breaks the equality.
    const std::int64_t steps = step() - before;

    EXPECT_EQ(Count("feet", "enter", "ground"), 1);
    EXPECT_EQ(Count("feet", "exit", "ground"), 0);
    EXPECT_EQ(Count("feet", "stay", "ground") - staysBefore, steps);
    EXPECT_EQ(Count("player", "collide", "ground"), 1);
    EXPECT_TRUE(r.feetBox->IsTouching(*ground.GetComponent<BoxCollider2D>()));
  }
}

TEST_F(TriggerTest, CallbacksRunEntersThenStaysThenExitsInColliderCreationOrder) {
  GameObject& probe = Object("probe", {0, 0});
  Body(probe, BodyType2D::Kinematic);
  Box(probe, {0.5f, 0.5f}, true);
  Watch(probe);
  GameObject& t1 = Object("t1", {0, 0});
  GameObject& t2 = Object("t2", {0, 0});
  GameObject& t3 = Object("t3", {0, 0});
  for (GameObject* t : {&t3, &t1, &t2}) Box(*t, {1, 1}, true);  // colliders made in this order
  // The first step gives the three enters, the second the three stays.
  Step(2);
  EXPECT_EQ(Lines("probe"), (std::vector<std::string>{"enter t3", "enter t1", "enter t2", "stay t3", "stay t1",
                                                       "stay t2"}));

  // Walking from one ground tile to the next within a step: the new tile's enter comes
  // before the old tile's exit, so a ground count never passes through zero.
  Reload();
  // Tile a ends at x = 1 and b begins at 1.6, a gap wider than the 0.5 of the feet, so they can
  // never touch both. Their centre goes -0.1, 0.9, 1.9, 2.9: on a at 0.9, on b at 1.9, which puts
  // the exit and the enter in the same step.
  GameObject& a = Object("a", {0, -0.5f});
  Box(a, {2, 1}, true);
  GameObject& b = Object("b", {2.6f, -0.5f});
  Box(b, {2, 1}, true);
  GameObject& feet = Object("feet", {-0.1f, -0.5f});
  Body(feet, BodyType2D::Kinematic).SetVelocity({50, 0});  // one unit a step
  Box(feet, {0.5f, 0.2f}, true);
  Watch(feet);
  Step(3);
  const auto lines = Lines("feet");
  // Position of a line in the log; a line that is absent gives the list's size.
  const auto at = [&lines](const std::string& l) { return std::find(lines.begin(), lines.end(), l) - lines.begin(); };
  ASSERT_EQ(Count("feet", "exit", "a"), 1);
  ASSERT_EQ(Of("feet", "exit", "a")[0].step, Of("feet", "enter", "b")[0].step);
  EXPECT_LT(at("enter b"), at("exit a"));
}

}  // namespace
}  // namespace physicstest
