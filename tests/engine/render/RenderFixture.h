#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessFrame.h"

namespace rendertest {

inline std::string Fixtures() { return std::string(GAME_SOURCE_DIR) + "/tests/engine/render/fixtures"; }

/// A folder of its own under the system's temporary folder, removed afterwards.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("render-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string str() const { return path.generic_string(); }
};

/// A scene with the fixtures as assets and a private raster cache. The default target
/// is 760 x 440 (19:11) and the default camera sees 19 x 11 units around (0, 0), so one
/// unit is exactly 40 pixels and world (0, 0) is pixel (380, 220).
struct RenderFixture : ::testing::Test {
  engine::Context ctx;
  engine::SceneManager scenes{ctx};
  TempDir cache;
  std::unique_ptr<engine::OffscreenBackend> backend;

  RenderFixture() {
    engine::InstallRender(scenes);
    scenes.Register("Test", [](engine::Scene&) {});
    scenes.Register("Other", [](engine::Scene&) {});
    scenes.LoadSceneNow("Test");
    sprites().SetAssetRoot(Fixtures());
    sprites().SetCacheFolder(cache.str());
  }
  engine::SpriteLibrary& sprites() { return engine::SpriteLibrary::Of(scenes); }
  engine::Scene& scene() { return scenes.active(); }

  /// The level's kind of camera: a fixed 19:11 view `size` units high around `at`.
  engine::Camera& AddCamera(float size = 5.5f, engine::Vec3 at = {0, 0, -10}, bool mainCamera = true) {
    auto& go = scene().CreateObject("Main Camera");
    if (mainCamera) go.SetTag("MainCamera");
    go.transform().SetPosition(at);
    auto& cam = go.AddComponent<engine::Camera>();
    cam.orthographicSize = size;
    const float aspect = 19.0f / 11.0f;
    cam.SetOrthographicProjection(-size * aspect, size * aspect, -size, size);
    cam.backgroundColor = {0, 0, 0.5f, 1};
    return cam;
  }
  engine::SpriteRenderer& AddSprite(const std::string& name, engine::Vec3 at, int order = 0) {
    auto& go = scene().CreateObject(name);
    go.transform().SetPosition(at);
    auto& r = go.AddComponent<engine::SpriteRenderer>(name);
    r.sortingOrder = order;
    return r;
  }
  void Draw(int w = 760, int h = 440) {
    if (!backend || backend->ViewportSize().x != static_cast<float>(w) || backend->ViewportSize().y != static_cast<float>(h))
      backend = std::make_unique<engine::OffscreenBackend>(w, h);
    backend->Render(scenes);
  }
  void Frame() {
    testutil::HeadlessFrame(scenes);
  }
  SDL_Color Px(int x, int y) const { return backend->Pixel(x, y); }
  /// The pixel under a world point, as the main camera sees it.
  SDL_Color At(float x, float y) {
    engine::Vec2 p = engine::Camera::main(scenes)->WorldToScreenPoint({x, y, 0});
    return backend->Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

/// "r,g,b" for messages.
inline std::string Rgb(SDL_Color c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

/// Within `tolerance` per channel of r, g, b.
inline ::testing::AssertionResult Near(SDL_Color c, int r, int g, int b, int tolerance = 6) {
  if (std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel is " << Rgb(c) << ", expected " << r << "," << g << "," << b;
}

}  // namespace rendertest
