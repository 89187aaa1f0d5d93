/*
 * Converts between local and world placement and keeps the cached world values current. Setters
 * write local values and call Changed, which marks the subtree; the next read runs Refresh, which
 * goes through the parents first. This relies on one rule: below a marked transform everything is
 * marked too.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = localPosition_ + localRotation_.Rotate(local.Scaled(localScale_));
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes the parents' placement from the top down, then this one's. For an unrotated root at x 10
// with scale 2, world x 14 gives (14 - 10) / 2 = 2. An axis scaled to 0 yields 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 d = localRotation_.Inverse().Rotate(p - localPosition_);
  auto inv = [](float s) { return s != 0 ? 1.0f / s : 0.0f; };
  return {d.x * inv(localScale_.x), d.y * inv(localScale_.y), d.z * inv(localScale_.z)};
}

void Transform::Changed() {
  ++version_;
  TellWatcher();
  // The version and the watcher come before this return, so a second change before the next read
  // still counts here.
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->Changed();
}

void Transform::Invalidate() {
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->Invalidate();
}

void Transform::Refresh() const {
  // The same arithmetic as walking up the parents on every call, so cached and fresh
  // values agree bit for bit.
  if (parent_) {
    worldPosition_ = parent_->TransformPoint(localPosition_);
    worldRotation_ = parent_->rotation() * localRotation_;
    worldScale_ = parent_->lossyScale().Scaled(localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Changed();
}

void Transform::SetRotation(Quat world) {
  localRotation_ = parent_ ? parent_->rotation().Inverse() * world : world;
  Changed();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // no cycles
  // Must be read before parent_ changes, while a refresh still goes through the old parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // World scale 6 under a parent scale of 2 is stored as 3; under 0 it is stored as 6,
    // undivided.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  Changed();
  owner_->UpdateActiveInHierarchy(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

// Each step takes the first child with a matching name and never goes back to try a namesake. An
// empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace engine
