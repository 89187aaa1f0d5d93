/*
 * Adds a world renderer to its scene's RenderSystem on Awake and tests its bounds against the main
 * camera; without one, nothing is visible.
 */
#include "engine/render/WorldRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void WorldRenderer::Awake() { RenderSystem::Of(gameObject().scene()).Add(*this); }

bool WorldRenderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  Camera* cam = Camera::main(scenes());
  return cam && cam->IsVisible(worldBounds());
}

}  // namespace engine
