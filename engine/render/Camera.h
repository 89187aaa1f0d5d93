#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SceneManager;

/// An orthographic camera looking down -z at the object's position. It sees
/// 2 x orthographicSize units of height; the width follows the target's shape, unless a
/// projection of its own fixes it (the level's 19:11 view), in which case the view is
/// centred in the target with bars where the shapes differ. Screen coordinates are
/// pixels of the drawable, origin top-left, y down.
class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  /// Fill the view with backgroundColor before drawing.
  bool clearBackground = true;
  /// Cameras draw in ascending depth.
  int depth = 0;
  /// Bit n set: draws objects on layer n.
  std::uint32_t cullingMask = 0xffffffffu;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  void Awake() override;

  /// The view becomes [left, right] x [bottom, top] around the camera (world units),
  /// whatever the target's shape.
  void SetOrthographicProjection(float left, float right, float bottom, float top);
  /// Back to a view shaped like the target.
  void ResetProjectionMatrix() { custom_ = false; }
  bool hasCustomProjection() const { return custom_; }

  /// Width over height of what the camera sees.
  float aspect() const;
  /// Pixels of the target it draws into: the backend's drawable (the context's
  /// reference size before one has drawn).
  Vec2 targetSize() const;
  /// The world rectangle seen (lower-left corner).
  Rect viewRect() const;
  /// Where the view lands on the target (top-left corner), whole pixels.
  Rect pixelRect() const { return PixelRectIn(targetSize()); }
  /// Where the view would land on a target of `target` pixels.
  Rect PixelRectIn(Vec2 target) const;
  /// Pixels per world unit, vertically.
  float pixelsPerUnit() const;

  Vec2 WorldToScreenPoint(Vec3 world) const;
  /// z is the camera's z.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  /// True when `worldBounds` overlaps the view (touching edges do not count).
  bool IsVisible(const Rect& worldBounds) const;

  /// The active camera on the object tagged "MainCamera" (looked for again only once
  /// it is destroyed), or nullptr.
  static Camera* main(SceneManager& scenes);

 private:
  bool custom_ = false;
  float left_ = 0, right_ = 0, bottom_ = 0, top_ = 0;
};

}  // namespace engine
