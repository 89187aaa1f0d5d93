#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>

#include "engine/core/Context.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/platform/WindowEvents.h"

namespace engine {

/// Turns SDL events into the game's input and the window's news. Keyboard: arrows,
/// Space, Z, X, Escape, P, Return, WASD, F11, Backspace, Tab, Alt. Mouse: pointer 0;
/// fingers: pointers 1 to 10. Gamepads: d-pad and left stick -> arrows, A -> Space,
/// B and X -> Z, Start -> Escape. F11 and Alt+Enter ask for the fullscreen switch.
/// Pointer positions are pixels of the drawable (mouse positions are scaled from
/// window points on high-density screens).
class EventMapper {
 public:
  /// Window points to drawable pixels, and the drawable's size (for fingers).
  void SetScale(Vec2 pointsToPixels, Vec2 drawable) {
    scale_ = pointsToPixels;
    drawable_ = drawable;
  }
  void Handle(const SDL_Event& e, Input& input, WindowEvents& ev);
  /// After the events of a frame: sets ev.pause when the window lost or regained
  /// focus (or was minimised or restored) since the last frame.
  void EndPump(WindowEvents& ev);
  bool paused() const { return reportedPaused_; }

 private:
  enum Source : std::uint8_t { kKeyboard = 1, kPadButton = 2, kPadStick = 4 };
  void Set(Input& input, Key k, Source s, bool down);
  void ReleaseAll(Input& input);
  int FingerSlot(SDL_FingerID id, bool create);

  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  std::array<std::uint8_t, kKeys> held_{};  // which sources hold each key
  std::array<SDL_FingerID, 10> fingers_{};
  std::array<bool, 10> fingerUsed_{};
  Vec2 scale_{1, 1};
  Vec2 drawable_ = kDefaultReferenceSize;
  bool focused_ = true;
  bool minimized_ = false;
  bool reportedPaused_ = false;
};

}  // namespace engine
