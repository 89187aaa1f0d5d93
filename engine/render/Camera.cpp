/*
 * Converts between world units and drawable pixels for an orthographic view. viewRect gives the
 * world rectangle and pixelRect the pixels it lands on; the two point conversions scale between
 * them and flip y, which goes up in the world and down on the screen. Awake registers the camera
 * with its scene's RenderSystem, which also supplies the target size.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Camera::Awake() { RenderSystem::Of(gameObject().scene()).Add(*this); }

void Camera::SetOrthographicProjection(float left, float right, float bottom, float top) {
  if (!(right > left) || !(top > bottom)) return;  // an empty view would divide by zero
  custom_ = true;
  left_ = left;
  right_ = right;
  bottom_ = bottom;
  top_ = top;
}

Vec2 Camera::targetSize() const { return RenderSystem::Of(gameObject().scene()).targetSize(); }

float Camera::aspect() const {
  if (custom_) return (right_ - left_) / (top_ - bottom_);
  Vec2 t = targetSize();
  return t.y > 0 ? t.x / t.y : 1.0f;
}

Rect Camera::viewRect() const {
  Vec3 p = transform().position();
  if (custom_) return {p.x + left_, p.y + bottom_, right_ - left_, top_ - bottom_};
  float h = 2 * orthographicSize, w = h * aspect();
  return {p.x - w / 2, p.y - orthographicSize, w, h};
}

Rect Camera::PixelRectIn(Vec2 t) const {
  if (!custom_ || t.x <= 0 || t.y <= 0) return {0, 0, t.x, t.y};
  // A 19:11 view (1.727) on 1920 x 1080 (1.778) is the narrower shape: the height stays 1080, w =
  // round(1865.45) = 1865, and x = floor(55 / 2) = 27.
  float a = aspect();
  float w = t.x, h = t.y;
  if (a > t.x / t.y)
    h = std::round(t.x / a);
  else
    w = std::round(t.y * a);
  return {std::floor((t.x - w) / 2), std::floor((t.y - h) / 2), w, h};
}

float Camera::pixelsPerUnit() const {
  Rect v = viewRect();
  return v.h > 0 ? pixelRect().h / v.h : 0;
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  Rect v = viewRect(), px = pixelRect();
  return {px.x + (world.x - v.x) * (px.w / v.w), px.y + (v.y + v.h - world.y) * (px.h / v.h)};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 s) const {
  Rect v = viewRect(), px = pixelRect();
  return {v.x + (s.x - px.x) * (v.w / px.w), v.y + v.h - (s.y - px.y) * (v.h / px.h), transform().position().z};
}

bool Camera::IsVisible(const Rect& b) const {
  // Only bounds without both width and height are refused here; a flat line still gets the overlap
  // test.
  if (b.w <= 0 && b.h <= 0) return false;
  return viewRect().Overlaps(b);
}

Camera* Camera::main(SceneManager& scenes) { return RenderSystem::Of(scenes.active()).MainCamera(); }

}  // namespace engine
