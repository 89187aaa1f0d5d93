#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

/// The loading panel of the level scene: the current world's picture under the
/// "Loading..." caption. The chosen picture is published as GameManager::menusBackSprite
/// (the store panel's background).
class LoadingCanvas : public engine::Component {
 public:
  engine::Handle<engine::GameObject> background;  ///< carries the picture's Image
  engine::Handle<engine::GameObject> text;        ///< carries the caption's Text
  /// Sprite names, one per world of 20 levels.
  std::vector<std::string> backgrounds;

  void Start() override;

  /// The picture of `level`: world 1 (levels 1-20) is entry 0, and so on; levels past the
  /// last world keep its picture. Empty when there are no pictures.
  const std::string& BackgroundFor(int level) const;
};
