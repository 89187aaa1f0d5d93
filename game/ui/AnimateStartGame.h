#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

/// The get-ready panel of the level scene: shows "Get Ready!" and the level, hides the
/// loading panel, and half a second later takes itself away and starts play: the time
/// scale, GameManager::gameStarted, the player's level timer, the level's music and the
/// weapon counters.
class AnimateStartGame : public engine::Component {
 public:
  AnimateStartGame();

  engine::Handle<engine::Image> top, bottom;  ///< the panel's bands (decoration)
  engine::Handle<engine::GameObject> loadingCanvas;  ///< the loading panel to hide
  engine::Handle<engine::GameObject> GUI;
  engine::Handle<engine::GameObject> text;  ///< the get-ready caption

  void Start() override;
  void Begin();
  /// Starts play. Waits a frame at a time until this scene's player has registered, so
  /// the timer it starts is never a previous scene's.
  void hide();

 private:
  bool PlayerRegistered() const;
};
