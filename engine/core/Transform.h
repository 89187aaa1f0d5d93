#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

/// Told at once when a watched Transform's version moves on, and when its object's
/// layer changes: a system that follows a few transforms among many looks only at those.
class TransformWatcher {
 public:
  virtual void TransformChanged(std::uint32_t key) = 0;

 protected:
  ~TransformWatcher() = default;
};

/// Position, rotation and scale of a GameObject relative to its parent. The world
/// placement is cached: computed when first asked after a change of this transform or
/// of one above it, then read for free.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Changed();
  }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    localRotation_ = q;
    Changed();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Changed();
  }

  Vec3 position() const {
    if (dirty_) Refresh();
    return worldPosition_;
  }
  void SetPosition(Vec3 world);
  Quat rotation() const {
    if (dirty_) Refresh();
    return worldRotation_;
  }
  void SetRotation(Quat world);
  /// Product of the scales up the hierarchy (rotation ignored).
  Vec3 lossyScale() const {
    if (dirty_) Refresh();
    return worldScale_;
  }
  /// Changes whenever the world placement may have changed (this transform's or one
  /// above it was set, or it was re-parented): equal values mean nothing moved.
  std::uint32_t version() const { return version_; }
  void Translate(Vec3 d) { SetPosition(position() + d); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world position is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
  /// A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform& other) const;

  /// At most one watcher, told `key` (null: none).
  void SetWatcher(TransformWatcher* watcher, std::uint32_t key) {
    watcher_ = watcher;
    watchKey_ = key;
  }
  TransformWatcher* watcher() const { return watcher_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class MotionSmoothing;  // puts drawn placements in place for a draw, and back
  /// Marks this transform and everything below it for a new world placement. Below a
  /// transform that waits for one, everything waits already.
  void Changed();
  /// Marks the world placement of this transform and everything below it for a new
  /// computation without counting a change: nothing moved as far as the game knows.
  void Invalidate();
  void Refresh() const;
  void TellWatcher() {
    if (watcher_) watcher_->TransformChanged(watchKey_);
  }

  // What the physics sync reads every step comes first, beside its object's layer.
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::uint32_t version_ = 0;
  mutable bool dirty_ = false;  // a new transform sits at the origin, like its cache
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  std::vector<Transform*> children_;
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  mutable Vec3 worldScale_{1, 1, 1};
  TransformWatcher* watcher_ = nullptr;
  std::uint32_t watchKey_ = 0;
};

}  // namespace engine
