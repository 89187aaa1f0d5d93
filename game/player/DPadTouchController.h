#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Image;
}

/// The on-screen direction pad: one picture whose pivot is its centre. A touch on its
/// left half (x < 0 in its own units) walks left, on its right half (x >= 0) walks
/// right, and a touch at least 80 units below the centre squats (enters a pipe). Sliding
/// the finger turns the walk round, unless the touch began as a squat; lifting it stops.
///
/// Several fingers may touch the pad: it follows the last one that went down, and the
/// events of the others are ignored until that one is lifted.
class DPadTouchController : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler,
                            public engine::IDragHandler {
 public:
  /// At or below this height from the centre, in the pad's units, a touch squats.
  static constexpr float kSquatBelow = -80;

  engine::Sprite normalSprite, leftArrow, rightArrow, downArrow;

  DPadTouchController();
  void Start() override;
  /// Hidden while a finger holds it: the walk stops, as on a lift (the lift never comes).
  void OnDisable() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;

  void StartPlayerMove(float pos);
  void StartPlayerSquat();
  void resetSprites();
  /// The pointer's place in the pad's own units from its pivot; (0, 0) when it cannot
  /// be converted.
  engine::Vec2 DebugPoint(const engine::PointerEventData& eventData) const;

  /// The current touch began as a squat.
  bool squatting() const { return playerSquat; }

 private:
  void Show(const engine::Sprite& s);

  engine::Handle<engine::Image> image;
  bool playerSquat = false;
  int pointer_ = -1;  // the finger that holds the pad, -1 when none
};
