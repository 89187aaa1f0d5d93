/*
 * Maps names to builder functions and makes objects from them. The builder runs before the
 * placement, so the given world position and rotation replace those it set on the object itself.
 */
#include "engine/core/TemplateRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// Registering a name again replaces its builder.
void TemplateRegistry::Register(std::string name, Builder b) { builders_[std::move(name)] = std::move(b); }

bool TemplateRegistry::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

GameObject* TemplateRegistry::Instantiate(Scene& scene, std::string_view name, Vec3 position, Quat rotation,
                                          Transform* parent) const {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    Log::Error("no object template named \"" + std::string(name) + "\"");
    return nullptr;
  }
  // Lasts until the return, so creation, builder and placement all happen inside it.
  Scene::BuildScope scope(scene);
  GameObject& go = scene.CreateObject(std::string(name) + "(Clone)", parent);
  it->second(go);
  go.transform().SetPosition(position);
  go.transform().SetRotation(rotation);
  return &go;
}

}  // namespace engine
