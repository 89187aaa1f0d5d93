#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/input/KeyBindings.h"

namespace engine {


/// Keys and pointers for one frame. Events from the window (or injected by scripts and
/// tests) are queued and applied at the start of the next frame, so a key pressed and
/// released between two frames is still seen pressed for one frame.
class Input {
 public:
  enum class PointerPhase : std::uint8_t { Press, Release, Move };
  struct PointerEvent {
    PointerPhase phase;
    int id;        // 0: mouse; fingers from 1
    Vec2 screen;   // window pixels, origin top-left
  };

  /// Held now.
  bool GetKey(Key k) const { return held_[Index(k)]; }
  /// Went down at the start of this frame.
  bool GetKeyDown(Key k) const { return down_[Index(k)]; }
  /// Went up at the start of this frame.
  bool GetKeyUp(Key k) const { return up_[Index(k)]; }
  bool anyKeyDown() const;

  /// Queues a key change for the next frame.
  void QueueKey(Key k, bool pressed);
  void QueuePointer(PointerEvent e);
  /// Applies the queued events: called by the main loop at the start of a frame.
  void BeginFrame();

  struct KeyChange {
    Key key;
    bool pressed;
  };
  /// The key changes queued for this frame, in order, as they were queued (a release
  /// that waits a frame behind its press is listed in the frame it was queued for).
  const std::vector<KeyChange>& queuedKeyChanges() const { return frameQueue_; }

  /// Pointer events of this frame, in order.
  const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
  /// Last known position of a pointer and whether it is down.
  bool PointerDown(int id) const;
  Vec2 PointerPosition(int id) const;

  /// Which physical keys and pad buttons press the game's keys (the window follows it).
  KeyBindings& bindings() { return bindings_; }
  const KeyBindings& bindings() const { return bindings_; }

  /// The next physical key or pad button pressed is not mapped but kept here (the
  /// options' rebinding waits for it); a press of Escape ends the wait with nothing.
  enum class Capture : std::uint8_t { None, Key, PadButton, Cancelled };
  struct Captured {
    Capture kind = Capture::None;
    std::int32_t code = 0;  // the SDL key code or pad button
  };
  void StartCapture() { capturing_ = true; captured_ = {}; }
  void StopCapture() { capturing_ = false; }
  bool capturing() const { return capturing_; }
  void SetCaptured(Captured c) { captured_ = c; capturing_ = false; }
  /// What the wait caught (kind None while it still waits); taking it clears it.
  Captured TakeCaptured() {
    Captured c = captured_;
    captured_ = {};
    return c;
  }

  static std::string_view KeyName(Key k);
  /// Parses a key name as written in input scripts ("Left", "Space", ...); false if unknown.
  static bool ParseKey(std::string_view name, Key& out);

 private:
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  static constexpr int kMaxPointers = 11;
  static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
  using KeyEvent = KeyChange;
  std::array<bool, kKeys> held_{}, down_{}, up_{};
  std::vector<KeyEvent> queuedKeys_;
  std::vector<KeyEvent> deferred_;  // a release queued in its press's frame waits one frame
  std::vector<KeyEvent> scratch_;
  std::vector<KeyEvent> frameQueue_;
  std::vector<PointerEvent> queuedPointers_, pointerEvents_;
  KeyBindings bindings_ = KeyBindings::Defaults();
  bool capturing_ = false;
  Captured captured_;
  std::array<bool, kMaxPointers> pointerDown_{};
  std::array<Vec2, kMaxPointers> pointerPos_{};
};

}  // namespace engine
