/*
 * Gives an object its picture by hanging a child with a sprite renderer under it, so the offset
 * shifts the drawing and leaves the object's own position alone.
 */
#include "game/level/TemplateParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/Tags.h"

void AddSprite(engine::GameObject& go, const std::string& sprite, engine::Vec2 offset, int order) {
  engine::GameObject& child = go.scene().CreateObject(ObjectNames::Sprite, &go.transform());
  child.transform().SetLocalPosition({offset.x, offset.y, 0});
  auto& r = child.AddComponent<engine::SpriteRenderer>(sprite);
  r.sortingOrder = order;
}
