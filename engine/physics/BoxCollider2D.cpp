/*
 * Computes a box's world size from its local size and lossy scale, ignoring signs.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Vec2 BoxCollider2D::worldSize() const {
  const Vec3 s = transform().lossyScale();
  return {std::fabs(size_.x * s.x), std::fabs(size_.y * s.y)};
}

}  // namespace engine
