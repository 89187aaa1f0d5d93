/*
 * Exercises systems that belong to a scene and are looked up by their type. A factory builds a
 * Stepper for the scenes present when it is set and for one loaded later. The Steppers write to
 * one shared log, so the order of its entries shows the order of calls within a frame.
 */
#include <memory>

#include "tests/engine/core/CoreFixture.h"

using namespace engine;
using enginetest::CoreFixture;

namespace {

/// A system of the test's own: systems are found by their type, so any kind can join.
struct Stepper : SceneSystem {
  explicit Stepper(std::vector<std::string>& log, std::string id) : log(log), id(std::move(id)) {}
  void FixedStep(float) override { log.push_back(id + ":step"); }
  void BeforeUpdate() override { log.push_back(id + ":before"); }
  // Held by reference so that steppers of different scenes write to one ordered log, which has to
  // outlive them.
  std::vector<std::string>& log;
  std::string id;
};
struct Other : SceneSystem {};

using SceneSystemTest = CoreFixture;

TEST_F(SceneSystemTest, AFactoryReachesEverySceneAndEachTypeIsFoundByItself) {
  int made = 0;
  scenes.SetSystemFactory<Stepper>([&](Scene& s) {
    ++made;
    return std::make_unique<Stepper>(log, &s == &scenes.persistent() ? "kept" : "loaded");
  });
  EXPECT_EQ(made, 2) << "the kept scene and the loaded one both get one at once";
  ASSERT_NE(scene().system<Stepper>(), nullptr);
  EXPECT_EQ(scene().system<Stepper>()->id, "loaded");
  EXPECT_EQ(scenes.persistent().system<Stepper>()->id, "kept");
  EXPECT_EQ(scene().system<Other>(), nullptr) << "another type is not mistaken for it";

  Frames(2);  // a physics step of 6 ticks comes in the second frame of 5
  // Frame one reaches 5 ticks and runs no step; frame two reaches 10 and runs one, ahead of that
  // frame's BeforeUpdate calls.
  EXPECT_EQ(log, (std::vector<std::string>{"kept:before", "loaded:before", "kept:step", "loaded:step",
                                           "kept:before", "loaded:before"}));

  scenes.LoadSceneNow("Empty");
  EXPECT_EQ(made, 3) << "a newly loaded scene gets its own";
  ASSERT_NE(scene().system<Stepper>(), nullptr);
}

TEST_F(SceneSystemTest, SettingASystemOfTheSameTypeReplacesIt) {
  auto& first = scene().SetSystem(std::make_unique<Stepper>(log, "first"));
  EXPECT_EQ(scene().system<Stepper>(), &first);
  scene().SetSystem(std::make_unique<Other>());
  auto& second = scene().SetSystem(std::make_unique<Stepper>(log, "second"));
  EXPECT_EQ(scene().system<Stepper>(), &second);
  // Stepper took place 0 and Other place 1, so the second Stepper goes back to 0 and the count
  // stays 2.
  EXPECT_EQ(scene().systemCount(), 2u);
  EXPECT_EQ(scene().systemAt(0), &second) << "the replacement keeps its type's place";
}

}  // namespace
