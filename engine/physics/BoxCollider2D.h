#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// An axis-aligned box (in its object's space) of `size` around `offset`.
class BoxCollider2D final : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size, Vec2 offset = {}, bool trigger = false) : size_(size) {
    SetOffset(offset);
    SetTrigger(trigger);
  }

  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
  }
  /// The size in world units: size times the object's lossy scale (always positive).
  Vec2 worldSize() const;

 Vec2 shapeSize() const override { return size_; }

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
