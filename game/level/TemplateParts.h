#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

/// Adds a child object "Sprite" that draws `sprite` at `offset` from the object.
void AddSprite(engine::GameObject& go, const std::string& sprite, engine::Vec2 offset, int order);
