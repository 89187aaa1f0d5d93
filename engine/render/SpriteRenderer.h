#pragma once
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

/// Draws one sprite at the object's transform: position, rotation about z, scale and
/// the sprite's pivot. A half turn about y (facing left) draws as a horizontal flip,
/// a half turn about x as a vertical one. flipX and flipY mirror about the pivot.
class SpriteRenderer : public WorldRenderer {
 public:
  SpriteRenderer() = default;
  /// The sprite of this name, looked up when the component is attached.
  explicit SpriteRenderer(std::string spriteName) : pendingName_(std::move(spriteName)) {}

  bool flipX = false;
  bool flipY = false;

  void Awake() override;

  const Sprite& sprite() const;
  void SetSprite(const Sprite& s) {
    sprite_ = s;
    pendingName_.clear();
  }
  /// Looks the name up in the game's sprite library.
  void SetSprite(std::string_view name);

  /// The sprite's rectangle in world space (its box when rotated).
  Rect worldBounds() const override;
  void Draw(const DrawContext& ctx) const override;

  /// How the transform places the sprite: rotation in degrees (counter-clockwise),
  /// mirrored in x, and the scale along the picture's own axes.
  struct Placement {
    Vec2 position;
    float angleDeg = 0;
    bool mirrored = false;
    Vec2 scale{1, 1};
  };
  Placement placement() const;

 private:
  mutable Sprite sprite_;
  mutable std::string pendingName_;
};

}  // namespace engine
