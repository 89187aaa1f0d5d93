#pragma once
#include <memory>

namespace engine {

/// A reference that outlives a frame and notices when its object or component is
/// destroyed: get() returns nullptr from then on. T is GameObject or a Component type.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* p) {  // NOLINT: implicit on purpose, handles are made from pointers everywhere
    if (p) {
      ptr_ = p;
      alive_ = p->AliveToken();
    }
  }
  T* get() const { return ptr_ && !alive_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { ptr_ = nullptr; alive_.reset(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> alive_;
};

}  // namespace engine
