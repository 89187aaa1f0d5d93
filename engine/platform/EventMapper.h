#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/platform/WindowEvents.h"

namespace engine {

/// Turns SDL events into the game's input and the window's news. Keys and pad buttons
/// press the game's keys as the input's KeyBindings say, and the interface's own keys
/// besides (arrows and d-pad: the focus; Return, Space, A: press; Escape, Backspace, B:
/// back; Tab). The left stick walks, squats and moves the focus. While the input waits
/// for a key to bind (Input::StartCapture) the next key or button is caught instead.
/// A key pressed holds what it pressed until it is released, whatever is rebound
/// meanwhile. Mouse: pointer 0; fingers: pointers 1 to 10. F11 and Alt+Enter ask for
/// the fullscreen switch. Pointer positions are pixels of the drawable (mouse positions
/// are scaled from window points on high-density screens).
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
  /// Releases what pads' buttons and sticks hold (a pad was unplugged).
  void ReleasePad(Input& input);

 private:
  struct Held {
    std::int32_t code;
    std::uint32_t keys;  // the game's keys it pressed, one bit each
  };
  void Hold(Input& input, Key k, bool down);
  /// Holds (or lets go) each of the game's keys in the mask `keys`.
  void HoldMask(Input& input, std::uint32_t keys, bool down);
  /// Holds or lets go one side of the left stick (an index into its sides); nothing when
  /// it is so already.
  void HoldSide(Input& input, std::size_t side, bool down);
  /// One axis of the left stick moved to `value`; `negative`: the side its negative values hold.
  void StickAxis(Input& input, std::size_t negative, int value);
  void Physical(Input& input, std::vector<Held>& held, std::int32_t code, std::uint32_t keys, bool down);
  void ReleaseAll(Input& input);
  static std::uint32_t BoundKeys(const Input& input, std::int32_t code);
  static std::uint32_t BoundButtons(const Input& input, int button);
  int FingerSlot(SDL_FingerID id, bool create);

  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  std::array<std::uint8_t, kKeys> count_{};  // how many keys, buttons and stick sides hold each
  std::vector<Held> heldKeys_, heldButtons_;
  std::uint32_t stick_ = 0;  // the game's keys the stick holds
  std::array<SDL_FingerID, 10> fingers_{};
  std::array<bool, 10> fingerUsed_{};
  Vec2 scale_{1, 1};
  Vec2 drawable_ = kDefaultReferenceSize;
  bool focused_ = true;
  bool minimized_ = false;
  bool reportedPaused_ = false;
};

}  // namespace engine
