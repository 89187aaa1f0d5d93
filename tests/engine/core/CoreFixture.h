#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "tests/support/HeadlessFrame.h"

namespace enginetest {

/// A scene manager driven by hand at 60 frames a second (5 ticks a frame).
struct CoreFixture : ::testing::Test {
  std::vector<std::string> log;  // declared first: outlives the scenes that write to it
  engine::Context ctx;
  engine::SceneManager scenes{ctx};
  CoreFixture() {
    scenes.Register("Empty", [](engine::Scene&) {});
    scenes.LoadSceneNow("Empty");
  }
  engine::Scene& scene() { return scenes.active(); }
  void Frame() {
    testutil::HeadlessFrame(scenes);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};

/// Records what happens to it, in order, into a shared log.
class Recorder : public engine::Component {
 public:
  explicit Recorder(std::vector<std::string>* log, std::string id = "r") : log_(log), id_(std::move(id)) {
    Method("Ping", &Recorder::Ping);
    Method("PingWith", &Recorder::PingWith);
  }
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (logUpdates) Note("Update");
  }
  void FixedUpdate() override {
    if (logUpdates) Note("FixedUpdate");
  }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() { Note("Ping@" + std::to_string(time().frameCount)); }
  void PingWith(int i, std::string s) { Note("PingWith " + std::to_string(i) + " " + s); }
  void Note(const std::string& what) { log_->push_back(id_ + ":" + what); }
  bool logUpdates = false;

 private:
  std::vector<std::string>* log_;
  std::string id_;
};

}  // namespace enginetest
