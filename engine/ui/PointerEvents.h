#pragma once
#include "engine/core/Math.h"

namespace engine {

class GameObject;

/// What a pointer handler is told. Positions are window pixels from the top-left.
struct PointerEventData {
  int pointerId = 0;          ///< 0: the mouse; fingers from 1
  Vec2 position;              ///< where the pointer is now
  Vec2 delta;                 ///< movement since this pointer's previous event
  Vec2 pressPosition;         ///< where it went down (while pressed)
  bool pressed = false;       ///< the pointer is down
  GameObject* hit = nullptr;  ///< the topmost hit-testable graphic's object under it, or null
  GameObject* press = nullptr;  ///< the object that took the press, or null
};

// Components that want pointer events implement one or more of these next to their
// Component base. Events go to every active, enabled component of the receiving object
// that implements the interface.

/// A pointer went down on this object or one of its children; the first object up the
/// hierarchy from the hit that has a handler receives it.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};

/// The pointer that went down on this object was lifted, wherever it is now.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

/// Pressed and lifted over this object with the same pointer.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

/// The pointer that went down on this object moved (wherever it is now).
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};

/// A pointer came over this object or one of its children: the mouse at any time, a
/// finger when it lands or slides on while pressed.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& e) = 0;
};

/// A pointer left this object and its children: moved off, or (a finger) lifted.
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& e) = 0;
};

}  // namespace engine
