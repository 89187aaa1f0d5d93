#pragma once
// Private to the physics folder: how 3D Transform rotations map onto 2D bodies.
//
// A body's angle is the rotation about z that its object shows on screen. A half turn
// about y (facing left) mirrors the object; boxes are symmetric, so the mirror only
// moves off-centre shapes, and the body keeps the z part alone. The common cases (no
// rotation, a z rotation, a y half turn with a z rotation) are computed exactly, so a
// Transform that does not change gives bit-identical results step after step.
#include <cmath>

#include "engine/core/Math.h"

namespace engine::physics_detail {

/// On-screen angle in radians, counter-clockwise.
inline float Angle2D(const Quat& q) {
  if (q.x == 0 && q.y == 0) return (q.z == 0) ? 0.0f : 2.0f * std::atan2(q.z, q.w);
  if (q.z == 0 && q.w == 0) return (q.x == 0) ? 0.0f : -2.0f * std::atan2(q.x, q.y);
  Vec3 up = q.Rotate({0, 1, 0});
  return std::atan2(-up.x, up.y);
}

/// True when the rotation shows the object mirrored (its z axis points away).
inline bool IsMirrored(const Quat& q) {
  if (q.x == 0 && q.y == 0) return false;
  if (q.z == 0 && q.w == 0) return true;
  return q.Rotate({0, 0, 1}).z < 0;
}

/// The rotation a body of angle `a` gives its object, keeping a mirror it had.
inline Quat FromBodyAngle(float a, bool mirrored) {
  if (a == 0) return mirrored ? Quat{0, 1, 0, 0} : Quat{};
  const float s = std::sin(a * 0.5f), c = std::cos(a * 0.5f);
  return mirrored ? Quat{-s, c, 0, 0} : Quat{0, 0, s, c};
}

/// A vector of the object's space (already scaled) seen in the frame of its body:
/// the object's rotation without its z part.
inline Vec2 IntoBodyFrame(const Quat& r, Vec3 v) {
  if (r.x == 0 && r.y == 0) return {v.x, v.y};
  if (r.z == 0 && r.w == 0) return {-v.x, v.y};
  Vec3 w = r.Rotate(v);
  const float a = -Angle2D(r);
  const float c = std::cos(a), s = std::sin(a);
  return {c * w.x - s * w.y, s * w.x + c * w.y};
}

}  // namespace engine::physics_detail
