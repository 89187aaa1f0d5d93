#include "engine/core/Math.h"

namespace engine {

void SinCosDeg(float deg, float& s, float& c) {
  double d = std::fmod(static_cast<double>(deg), 360.0);
  if (d < 0) d += 360.0;
  if (d == 0.0) { s = 0; c = 1; return; }
  if (d == 90.0) { s = 1; c = 0; return; }
  if (d == 180.0) { s = 0; c = -1; return; }
  if (d == 270.0) { s = -1; c = 0; return; }
  double r = d * 3.14159265358979323846 / 180.0;
  s = static_cast<float>(std::sin(r));
  c = static_cast<float>(std::cos(r));
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // Applied in the order z, x, y (about the fixed axes).
  float sx, cx, sy, cy, sz, cz;
  if (xDeg == 0 && yDeg == 0) {
    // A turn about z alone (the common case): the product below with two unit factors.
    SinCosDeg(zDeg * 0.5f, sz, cz);
    return {0, 0, sz + 0.0f, cz};
  }
  SinCosDeg(xDeg * 0.5f, sx, cx);
  SinCosDeg(yDeg * 0.5f, sy, cy);
  SinCosDeg(zDeg * 0.5f, sz, cz);
  Quat qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
  return qy * qx * qz;
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w,
          w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::Rotate(Vec3 v) const {
  // v' = q v q*, written out.
  float tx = 2 * (y * v.z - z * v.y);
  float ty = 2 * (z * v.x - x * v.z);
  float tz = 2 * (x * v.y - y * v.x);
  return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz), v.z + w * tz + (x * ty - y * tx)};
}

float Quat::AngleZDeg() const {
  Vec3 ax = Rotate({1, 0, 0});
  if (ax.x == 0 && ax.y == 0) return 0;
  float a = std::atan2(ax.y, ax.x) * 180.0f / kPi;
  // A half turn about y mirrors x; that is a flip, not a z rotation.
  if (x == 0 && z == 0 && y != 0 && ax.x < 0 && ax.y == 0) return 0;
  return a;
}

Vec3 Quat::EulerDeg() const {
  // Inverse of Euler() for the common cases (z, x, y order).
  float sinx = 2 * (w * x - y * z);
  sinx = sinx > 1 ? 1 : sinx < -1 ? -1 : sinx;
  float ex = std::asin(sinx);
  float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
  float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
  auto deg = [](float r) { float d = r * 180.0f / kPi; return d < 0 ? d + 360.0f : d; };
  return {deg(ex), deg(ey), deg(ez)};
}

}  // namespace engine
