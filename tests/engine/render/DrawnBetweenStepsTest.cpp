// Bodies drawn between physics steps, through the real engine loop on a manual clock
// with the offscreen backend: a probe drawn with the body notes where it is drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/WorldRenderer.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// One drawing of the box as Probe saw it: world x in units and the turn about z in degrees, which
// wraps at a full turn.
struct Placement {
  float x, angle;
};

/// Notes its object's drawn x and angle, once a frame.
class Probe final : public WorldRenderer {
 public:
  std::vector<Placement>* out = nullptr;
  Rect worldBounds() const override { return {}; }
  void Draw(const DrawContext&) const override {
    Placement p{transform().position().x, transform().rotation().AngleZDeg()};
    const std::int64_t frame = scenes().context().time.frameCount;
    // A second drawing within one frame replaces the entry, so the vector keeps one entry a frame.
    // After the vector is cleared a new frame must come first, since back() needs an entry.
    if (frame == lastFrame_) out->back() = p;
    else out->push_back(p);
    lastFrame_ = frame;
  }

 private:
  mutable std::int64_t lastFrame_ = -1;
};

/// Puts its object 10 units further right in the next FixedUpdate, before the step.
class Jumper final : public Component {
 public:
  bool jump = false;
  void FixedUpdate() override {
    // The flag is used up by the first step that runs, so a test that still finds it set knows
    // that no step ran.
    if (!jump) return;
    jump = false;
    Vec3 p = transform().position();
    transform().SetPosition({p.x + 10, p.y, p.z});
  }
};

// Each test advances `now` through Frames(), which runs the app's loop; Jumper acts in the physics
// step and Probe adds to `drawn` when the world is rendered. Tests then compare `drawn`, where the
// box was shown, with its transform, where it is simulated.
struct DrawnBetweenSteps : ::testing::Test {
  double now = 0;
  testutil::TempDir prefs{"drawn"};  // outlives the app
  std::unique_ptr<App> app;
  GameObject* box = nullptr;
  Rigidbody2D* body = nullptr;
  std::vector<Placement> drawn;

  DrawnBetweenSteps() {
    AppOptions o;
    o.headless = true;
    o.prefsDir = prefs.Path().string();
    o.clock = [this] { return now; };
    app = std::make_unique<App>(o);
    app->SetRenderBackend(CreateOffscreenBackend(64, 64, false));
    InstallRender(app->scenes());
    InstallPhysics(app->scenes());
    app->scenes().Register("Spin", [this](Scene& s) {
      GameObject& cam = s.CreateObject("camera");
      cam.SetTag("MainCamera");
      cam.AddComponent<Camera>();
      box = &s.CreateObject("box");
      body = &box->AddComponent<Rigidbody2D>();
      // Without gravity or drag the body keeps 5 units and 90 degrees a second, the figures the
      // tests expect.
      body->SetGravityScale(0);
      body->SetAngularDrag(0);
      body->SetVelocity({5, 0});
      body->SetAngularVelocity(90);
      box->AddComponent<BoxCollider2D>(Vec2{1, 1});
      box->AddComponent<Jumper>();
      box->AddComponent<Probe>().out = &drawn;
    });
    app->scenes().LoadSceneNow("Spin");
  }

  void Frames(double hz, int n) {
    for (int i = 0; i < n; ++i) {
      now += 1.0 / hz;
      app->Frame();
    }
  }
};

/// The largest distance of a frame's change from the mean change, over that mean.
double Variation(const std::vector<double>& steps) {
  // Needs at least one step and a mean that isn't zero. Steps of 0.03, 0.04 and 0.05 have the mean
  // 0.04 and a worst distance of 0.01, which gives 0.25.
  double mean = 0;
  for (double s : steps) mean += s;
  mean /= static_cast<double>(steps.size());
  double worst = 0;
  for (double s : steps) worst = std::max(worst, std::fabs(s - mean));
  return worst / std::fabs(mean);
}

TEST_F(DrawnBetweenSteps, AMovingSpinningBodyIsDrawnMovingAndTurningEvenlyAt144Hz) {
  // Half a second of start-up, cleared below so that it isn't measured.
  Frames(144, 72);
  drawn.clear();
  Frames(144, 144);
  ASSERT_EQ(drawn.size(), 144u);
  std::vector<double> moves, turns;
  for (std::size_t i = 1; i < drawn.size(); ++i) {
    moves.push_back(drawn[i].x - drawn[i - 1].x);
    // Takes the short way round the wrap: from 359.5 to 0.1 the difference is -359.4, plus 540 is
    // 180.6, less 180 is a turn of 0.6.
    double turn = std::fmod(drawn[i].angle - drawn[i - 1].angle + 540.0, 360.0) - 180.0;
    turns.push_back(turn);
  }
  // With steps of 0.02 s, a body drawn only at its steps would move 0.1 in some frames and 0 in
  // others around a mean of about 0.035, far beyond this limit.
  EXPECT_LE(Variation(moves), 0.05);
  EXPECT_LE(Variation(turns), 0.05);
  // 144 drawings have 143 intervals between them.
  const double seconds = 143.0 / 144.0;
  EXPECT_NEAR((drawn.back().x - drawn.front().x) / seconds, 5.0, 0.05);
  double turned = 0;
  for (double t : turns) turned += t;
  EXPECT_NEAR(turned / seconds, 90.0, 1.0);
}

TEST_F(DrawnBetweenSteps, APlaceSetBeforeTheStepIsDrawnThereWithoutSliding) {
  Frames(60, 30);
  // Six frames in a row: every phase of the frames against the steps.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("jump " + std::to_string(i));
    box->GetComponent<Jumper>()->jump = true;
    Frames(60, 1);
    // A 60 Hz frame lasts 16.7 ms and a step 20 ms, so one frame in six has none; two frames
    // together always reach one.
    if (box->GetComponent<Jumper>()->jump) Frames(60, 1);  // that frame ran no step
    // One step's travel, 0.1 units, is the most the two may differ; a slide across the 10 units
    // would show up as several units.
    EXPECT_NEAR(drawn.back().x, box->transform().position().x, 5 * 0.02f + 1e-4f);
  }
}

TEST_F(DrawnBetweenSteps, DrawingPutsTheSimulatedPlacementBackBitForBit) {
  // 31 frames are 0.517 s, about 25.8 steps, so the drawing falls between two steps; 30 frames
  // would end right on one.
  Frames(60, 31);
  const Transform& t = box->transform();
  const std::uint32_t version = t.version();
  const Vec3 position = t.position();
  // These are copies, while `t` refers to the live transform, so the checks below compare before
  // with after.
  const Quat rotation = t.rotation();
  app->renderBackend()->Render(app->scenes());
  EXPECT_NE(drawn.back().x, position.x) << "it was drawn between its steps";
  EXPECT_EQ(t.version(), version) << "the physics world sees no teleport";
  EXPECT_EQ(t.position(), position);
  EXPECT_EQ(t.rotation(), rotation);
}

TEST_F(DrawnBetweenSteps, OffEverythingIsDrawnWhereItIsSimulated) {
  app->scenes().motion().SetEnabled(false);
  for (int i = 0; i < 20; ++i) {
    Frames(144, 1);
    // Compared exactly: most frames at 144 Hz run no step, and even then nothing may be added to
    // the simulated x.
    ASSERT_EQ(drawn.back().x, box->transform().position().x);
  }
}

}  // namespace
