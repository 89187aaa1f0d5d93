#pragma once
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {

class Camera;
class SpriteLibrary;
class WorldRenderer;

/// The draw lists of one scene (its cameras and world renderers), a system of the
/// scene. The kept scene's system also holds what the whole game shares: the
/// sprite library, the target size and the main-camera lookup.
class RenderSystem : public SceneSystem {
 public:
  /// `shared`: the kept scene's system, or nullptr for that system itself.
  RenderSystem(Scene& scene, RenderSystem* shared);
  ~RenderSystem() override;

  /// The render system of `scene`, installing the render systems when there are none.
  static RenderSystem& Of(Scene& scene);

  Scene& scene() const { return *scene_; }
  RenderSystem& shared() { return shared_ ? *shared_ : *this; }
  SpriteLibrary& sprites();

  void Add(WorldRenderer& r);
  void Add(Camera& c);

  /// Pixels of the drawable, set by the backend every frame.
  Vec2 targetSize() { return shared().target_; }
  void SetTargetSize(Vec2 size) { shared().target_ = size; }

  Camera* MainCamera();

  /// The live, drawable renderers and cameras of this scene, appended to `out`.
  /// Entries of destroyed components are dropped; those moved to another scene go
  /// to that scene's lists.
  void CollectRenderers(std::vector<WorldRenderer*>& out);
  void CollectCameras(std::vector<Camera*>& out);

 private:
  template <class T>
  void Collect(std::vector<Handle<T>>& list, std::vector<T*>& out);
  void Rehome();

  Scene* scene_;
  RenderSystem* shared_;
  std::vector<Handle<WorldRenderer>> renderers_;
  std::vector<Handle<Camera>> cameras_;
  // Shared state (kept scene's system only).
  std::unique_ptr<SpriteLibrary> sprites_;
  Vec2 target_;  // the context's reference size until the backend draws
  Handle<Camera> main_;
  std::vector<GameObject*> tagged_;  // scratch of the main-camera search
  std::int64_t mainMissFrame_ = -1;
};

/// Installs the render systems in the scene manager (every scene gets draw lists).
void InstallRender(SceneManager& scenes);

}  // namespace engine
