#include "engine/render/RenderSystem.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

namespace {
RenderSystem* SystemOf(Scene& s) { return s.system<RenderSystem>(); }

/// A running game's library: rasterized sprites kept in the app's cache folder.
std::unique_ptr<SpriteLibrary> MakeLibrary(const Context& ctx) {
  auto library = std::make_unique<SpriteLibrary>();
  if (ctx.folders) library->SetCacheFolder(SpriteLibrary::CacheFolderIn(ctx.folders->cache));
  return library;
}
}  // namespace

void InstallRender(SceneManager& scenes) {
  scenes.SetSystemFactory<RenderSystem>([](Scene& s) -> std::unique_ptr<SceneSystem> {
    Scene& kept = s.manager().persistent();
    if (&s == &kept) return std::make_unique<RenderSystem>(s, nullptr);
    return std::make_unique<RenderSystem>(s, SystemOf(kept));
  });
}

RenderSystem::RenderSystem(Scene& scene, RenderSystem* shared)
    : scene_(&scene), shared_(shared), target_(scene.manager().context().referenceSize) {
  if (!shared_) {
    sprites_ = MakeLibrary(scene.manager().context());
    return;
  }
  // A scene is being built (the old one is gone): what it does not ask for and no
  // longer draws may be let go.
  if (shared_->sprites_) shared_->sprites_->BeginScene();
}

RenderSystem::~RenderSystem() { Rehome(); }

RenderSystem& RenderSystem::Of(Scene& scene) {
  if (!SystemOf(scene)) InstallRender(scene.manager());
  return *SystemOf(scene);
}

void RenderSystem::Add(WorldRenderer& r) { renderers_.emplace_back(&r); }
void RenderSystem::Add(Camera& c) {
  cameras_.emplace_back(&c);
  shared().mainMissFrame_ = -1;  // a new camera may be the main one
}

SpriteLibrary& RenderSystem::sprites() {
  RenderSystem& s = shared();
  if (!s.sprites_) s.sprites_ = MakeLibrary(scene_->manager().context());
  return *s.sprites_;
}

SpriteLibrary& SpriteLibrary::Of(SceneManager& scenes) { return RenderSystem::Of(scenes.persistent()).sprites(); }

Camera* RenderSystem::MainCamera() {
  RenderSystem& s = shared();
  Camera* cached = s.main_.get();
  if (cached && cached->isActiveAndEnabled()) return cached;
  // Looked for at most once a frame while there is none.
  std::int64_t frame = scene_->manager().context().time.frameCount;
  if (!cached && s.mainMissFrame_ == frame) return nullptr;
  s.tagged_.clear();
  scene_->manager().FindAllWithTag("MainCamera", s.tagged_);
  for (GameObject* go : s.tagged_)
    for (auto& c : go->components())
      if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->isActiveAndEnabled()) {
        s.main_ = cam;
        return cam;
      }
  s.mainMissFrame_ = frame;
  return nullptr;
}

template <class T>
void RenderSystem::Collect(std::vector<Handle<T>>& list, std::vector<T*>& out) {
  std::size_t w = 0;
  for (std::size_t r = 0; r < list.size(); ++r) {
    T* item = list[r].get();
    if (!item) continue;
    Scene& home = item->gameObject().scene();
    if (&home != scene_) {
      // Moved to another scene (kept across loads): its lists take it from now on.
      if (RenderSystem* other = SystemOf(home); other && other != this) {
        other->Add(*item);
        if (item->isActiveAndEnabled()) out.push_back(item);
        continue;
      }
    }
    if (item->isActiveAndEnabled()) out.push_back(item);
    list[w++] = list[r];
  }
  list.resize(w);
}

void RenderSystem::CollectRenderers(std::vector<WorldRenderer*>& out) { Collect(renderers_, out); }
void RenderSystem::CollectCameras(std::vector<Camera*>& out) { Collect(cameras_, out); }

void RenderSystem::Rehome() {
  // Objects moved to the kept scene outlive this scene's lists.
  for (auto& h : renderers_)
    if (WorldRenderer* r = h.get(); r && &r->gameObject().scene() != scene_)
      if (RenderSystem* other = SystemOf(r->gameObject().scene()); other && other != this) other->Add(*r);
  for (auto& h : cameras_)
    if (Camera* c = h.get(); c && &c->gameObject().scene() != scene_)
      if (RenderSystem* other = SystemOf(c->gameObject().scene()); other && other != this) other->Add(*c);
}

}  // namespace engine
