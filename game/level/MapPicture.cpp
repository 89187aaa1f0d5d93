/*
 * Points the main camera at the whole built level and hides what is not part of the map; it must
 * run after MapLoader has stored its map.
 */
#include "game/level/MapPicture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/tmx/TmxMap.h"
#include "engine/ui/Canvas.h"
#include "game/level/MapLoader.h"

bool FrameWholeMap(engine::SceneManager& scenes, std::string* error) {
  auto fail = [error](const char* why) {
    // `error` may be null when the caller only wants the result.
    if (error) *error = why;
    return false;
  };
  engine::Scene& scene = scenes.active();
  const MapLoader* loader = nullptr;
  for (const auto& o : scene.objects())
    if (const MapLoader* l = o->GetComponent<MapLoader>()) loader = l;
  if (!loader || !loader->TiledMap) return fail("the scene has no built level to draw");
  engine::Camera* camera = engine::Camera::main(scenes);
  if (!camera) return fail("the level has no main camera");

  // A map of 100 by 15 tiles with cameraSize 5 puts the camera at (50, -2.5), reaching 7.5 up and
  // down, so the top edge is at 5.
  const float w = static_cast<float>(loader->TiledMap->width);
  const float h = static_cast<float>(loader->TiledMap->height);
  engine::Transform& t = camera->transform();
  // The map's top edge is at y = cameraSize, one tile per world unit.
  t.SetPosition({w / 2, loader->cameraSize - h / 2, t.position().z});
  camera->SetOrthographicProjection(-w / 2, w / 2, -h / 2, h / 2);

  for (engine::Transform* child : t.children()) child->gameObject().SetActive(false);  // the parallax layers
  for (const auto& o : scene.objects())
    if (o->GetComponent<engine::Canvas>()) o->SetActive(false);
  return true;
}
