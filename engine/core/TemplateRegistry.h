#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

/// Named object templates: builder functions that fill a fresh object. An instance of
/// template "Boom" is named "Boom(Clone)".
class TemplateRegistry {
 public:
  using Builder = std::function<void(GameObject&)>;
  void Register(std::string name, Builder b);
  bool Has(std::string_view name) const;
  /// Builds an instance at a world position; nullptr (and a log line) for an unknown name.
  GameObject* Instantiate(Scene& scene, std::string_view name, Vec3 position = {}, Quat rotation = {},
                          Transform* parent = nullptr) const;

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine
