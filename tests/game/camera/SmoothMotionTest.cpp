// Smooth motion on screen: the level scene through the real engine loop on a manual
// clock, drawn offscreen every frame. Probes drawn with the scene note where the player,
// the camera and a parallax layer are drawn on each frame.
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
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/WorldRenderer.h"
#include "game/camera/CameraFollowPlayer.h"
#include "game/player/PlayerController.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameManager.h"
#include "game/state/Tags.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

/// Where its object is drawn, frame by frame (the last drawing of a frame counts).
struct Drawn {
  std::int64_t frame;
  float x;      // the object's drawn world x
  float viewX;  // the camera's drawn view, left edge
};

class DrawProbe final : public WorldRenderer {
 public:
  std::vector<Drawn>* out = nullptr;
  Rect worldBounds() const override { return {}; }
  void Draw(const DrawContext& ctx) const override {
    const std::int64_t frame = scenes().context().time.frameCount;
    Drawn d{frame, transform().position().x, ctx.view.x};
    if (!out->empty() && out->back().frame == frame) out->back() = d;
    else out->push_back(d);
  }
};

struct SmoothMotion : ::testing::Test {
  double now = 0;
  std::unique_ptr<testutil::TempDir> prefs;  // made again with the app; outlives it
  std::unique_ptr<App> app;
  PlayerController* player = nullptr;
  GameObject* camera = nullptr;
  GameObject* layer = nullptr;
  std::vector<Drawn> playerDrawn, layerDrawn;

  ~SmoothMotion() override {
    GameManager::Instance().SetPrefs(nullptr);
    app.reset();
    Log::SetEcho(true);
  }

  /// A fixture level (the flat one by default), loaded and started, the player at rest.
  void Load(const std::string& map = "flat_run.tmx") {
    Log::SetEcho(false);
    GameManager::Instance().SetPrefs(nullptr);
    app.reset();
    playerDrawn.clear();
    layerDrawn.clear();
    AppOptions o;
    o.headless = true;
    prefs = std::make_unique<testutil::TempDir>("smooth");
    o.prefsDir = prefs->Path().string();
    o.clock = [this] { return now; };
    app = std::make_unique<App>(o);
    app->SetRenderBackend(CreateOffscreenBackend(160, 93, false));
    InstallRender(app->scenes());
    SpriteLibrary::Of(app->scenes()).SetAssetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
    InstallPhysics(app->scenes());
    GameConfig config;
    config.assetsDir = std::string(GAME_SOURCE_DIR) + "/assets";
    config.mapsDir = std::string(GAME_SOURCE_DIR) + "/tests/game/maps";
    config.mapOverride = config.mapsDir + "/" + map;
    RegisterGameScenes(app->scenes(), config);
    GameManager& gm = GameManager::Instance();
    gm.SetPrefs(&app->settings());
    gm.CurrentLevel = 1;
    gm.checkpointReached = false;
    app->scenes().LoadSceneNow("GameScene");
    Frames(60, 1);
    GameObject* p = app->scenes().FindWithTag(Tags::Player);
    ASSERT_NE(p, nullptr);
    player = p->GetComponent<PlayerController>();
    camera = app->scenes().FindWithTag(Tags::MainCamera);
    layer = camera->GetComponent<CameraFollowPlayer>()->background1.get();
    ASSERT_NE(layer, nullptr);
    p->AddComponent<DrawProbe>().out = &playerDrawn;
    layer->AddComponent<DrawProbe>().out = &layerDrawn;
  }

  void Frames(double hz, double seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds * hz)); i < n; ++i) {
      now += 1.0 / hz;
      app->Frame();
    }
  }
  /// Runs right until the camera follows him at full speed.
  void RunUntilTheCameraFollows(double hz) {
    app->input().QueueKey(Key::Right, true);
    Frames(hz, 2.5);
    ASSERT_GT(player->gameObject().GetComponent<Rigidbody2D>()->velocity().x, 0.9f * player->GetMoveVelocity())
        << "he runs";
    ASSERT_GT(camera->transform().position().x, 15) << "the camera follows him";
    playerDrawn.clear();
    layerDrawn.clear();
  }

  /// The largest distance of a frame's displacement from their mean, over that mean.
  static double Variation(const std::vector<Drawn>& d, float Drawn::*field) {
    std::vector<double> steps;
    for (std::size_t i = 1; i < d.size(); ++i) steps.push_back(d[i].*field - d[i - 1].*field);
    double mean = 0;
    for (double s : steps) mean += s;
    mean /= static_cast<double>(steps.size());
    double worst = 0;
    for (double s : steps) worst = std::max(worst, std::fabs(s - mean));
    return mean != 0 ? worst / std::fabs(mean) : 1e9;
  }
};

TEST_F(SmoothMotion, ARunAtConstantSpeedIsDrawnMovingEvenlyAtEveryDisplayRate) {
  for (double hz : {30.0, 50.0, 60.0, 75.0, 120.0, 144.0}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(hz)) + " Hz");
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(RunUntilTheCameraFollows(hz));
    const float from = player->transform().position().x;
    Frames(hz, 1);
    const double speed = player->transform().position().x - from;  // over that second
    ASSERT_GE(playerDrawn.size(), static_cast<std::size_t>(hz) - 1) << "every frame was drawn";
    EXPECT_LE(Variation(playerDrawn, &Drawn::x), 0.05) << "the player";
    EXPECT_LE(Variation(playerDrawn, &Drawn::viewX), 0.05) << "the camera's scroll";
    EXPECT_LE(Variation(layerDrawn, &Drawn::x), 0.05) << "the parallax layer";
    // The drawn speed is his simulated speed: the screen shows the run as it is.
    const double seconds = static_cast<double>(playerDrawn.size() - 1) / hz;
    EXPECT_NEAR((playerDrawn.back().x - playerDrawn.front().x) / seconds, speed, 0.01 * speed);
  }
}

TEST_F(SmoothMotion, WithoutInterpolationOneFrameInSixStandsStill) {
  // What the fault looks like, so the measure above is known to see it.
  ASSERT_NO_FATAL_FAILURE(Load());
  app->scenes().motion().SetEnabled(false);
  ASSERT_NO_FATAL_FAILURE(RunUntilTheCameraFollows(60));
  Frames(60, 1);
  EXPECT_GE(Variation(playerDrawn, &Drawn::x), 0.9);
  EXPECT_GE(Variation(playerDrawn, &Drawn::viewX), 0.9);
}

TEST_F(SmoothMotion, UnevenFramesAsWithoutVsyncAreDrawnAtTheRunningSpeed) {
  ASSERT_NO_FATAL_FAILURE(Load());
  ASSERT_NO_FATAL_FAILURE(RunUntilTheCameraFollows(60));
  // Frames from 2 to 13 ms in a fixed irregular order: each frame's drawn displacement
  // over its own length is the running speed.
  std::vector<double> lengths;
  for (int i = 0; i < 240; ++i) lengths.push_back(0.002 + 0.001 * ((i * 7) % 12));
  const float from = player->transform().position().x;
  double total = 0;
  std::vector<double> speeds;
  for (double dt : lengths) {
    total += dt;
    float before = playerDrawn.empty() ? NAN : playerDrawn.back().x;
    now += dt;
    app->Frame();
    if (!std::isnan(before)) speeds.push_back((playerDrawn.back().x - before) / dt);
  }
  const double speed = (player->transform().position().x - from) / total;
  for (double v : speeds) ASSERT_NEAR(v, speed, 0.05 * speed);
}

TEST_F(SmoothMotion, ATeleportIsDrawnAtTheNewPlaceOnTheNextFrame) {
  ASSERT_NO_FATAL_FAILURE(Load());
  ASSERT_NO_FATAL_FAILURE(RunUntilTheCameraFollows(60));
  const float step = player->GetMoveVelocity() * 0.02f;  // at most his run in one physics step
  // Six frames in a row: every phase of the frames against the physics steps.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("teleport " + std::to_string(i));
    Vec3 p = player->transform().position();
    player->transform().SetPosition({p.x + 3, p.y, p.z});
    Frames(60, 1.0 / 60);
    const float simulated = player->transform().position().x;
    EXPECT_NEAR(playerDrawn.back().x, simulated, step + 1e-4f) << "no sliding from 3 units back";
    const float view = camera->transform().position().x - GameManager::Instance().cameraWidth / 2;
    EXPECT_NEAR(playerDrawn.back().viewX, view, 1e-4f) << "the camera that follows him jumps with him";
    EXPECT_NEAR(layerDrawn.back().x, layer->transform().position().x, 1e-4f) << "and the layers with it";
  }
  // Then the run is smooth again.
  playerDrawn.clear();
  Frames(60, 0.5);
  EXPECT_LE(Variation(playerDrawn, &Drawn::x), 0.05);
}

TEST_F(SmoothMotion, ABodyThatOptsOutIsDrawnWhereItIsSimulated) {
  ASSERT_NO_FATAL_FAILURE(Load());
  player->gameObject().GetComponent<Rigidbody2D>()->SetInterpolation(RigidbodyInterpolation2D::None);
  ASSERT_NO_FATAL_FAILURE(RunUntilTheCameraFollows(60));
  for (int i = 0; i < 30; ++i) {
    Frames(60, 1.0 / 60);
    ASSERT_EQ(playerDrawn.back().x, player->transform().position().x);
  }
}

TEST_F(SmoothMotion, APlayerRidingAHorizontalPlatformIsDrawnMovingEvenly) {
  // The platform carries him by moving his Transform each step, not by velocity: that
  // carry must be drawn as motion, not as a jump, and the camera follows it smoothly.
  ASSERT_NO_FATAL_FAILURE(Load("platform_carry.tmx"));
  GameObject* platform = app->scenes().Find("HorizontalPlatform(Clone)");
  ASSERT_NE(platform, nullptr);
  Frames(60, 1.5);
  const float offset = player->transform().position().x - platform->transform().position().x;
  ASSERT_GT(std::fabs(platform->GetComponent<Rigidbody2D>()->velocity().x), 5) << "it moves";
  ASSERT_GT(camera->transform().position().x, 12) << "the camera follows him";
  playerDrawn.clear();
  Frames(60, 1);
  ASSERT_NEAR(player->transform().position().x - platform->transform().position().x, offset, 1e-3)
      << "he stood on it all along";
  ASSERT_GE(playerDrawn.size(), 59u);
  EXPECT_LE(Variation(playerDrawn, &Drawn::x), 0.05) << "the player";
  EXPECT_LE(Variation(playerDrawn, &Drawn::viewX), 0.05) << "the camera's scroll";
}

TEST(SmoothMotionRunner, LevelOnesReplayEndsTheSameWithInterpolationOnAndOff) {
  const std::string replay = "--level 1 --size 160x93 --input " + std::string(GAME_SOURCE_DIR) +
                             "/assets/maps/replays/level01.txt";
  testutil::RunResult plain = testutil::RunGame(replay);
  testutil::RunResult on = testutil::RunGame(replay + " --draw --set interpolation=1");
  testutil::RunResult off = testutil::RunGame(replay + " --draw --set interpolation=0");
  ASSERT_EQ(plain.exitCode, 0) << plain.out;
  ASSERT_EQ(on.exitCode, 0) << on.out;
  ASSERT_EQ(off.exitCode, 0) << off.out;
  EXPECT_NE(plain.out.find("\"levelcomplete\""), std::string::npos) << "the replay reaches the flag";
  EXPECT_EQ(on.out, off.out);
  EXPECT_EQ(on.out, plain.out) << "drawing every frame changes nothing either";
}

}  // namespace
