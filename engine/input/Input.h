#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// The keys the game reads. Gamepad buttons and sticks are mapped onto them too.
enum class Key : std::uint8_t {
  Left, Right, Up, Down, Space, Z, X, Escape, P, Return,
  A, D, W, S, F11, Backspace, Tab, Alt,
  Count
};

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
  std::array<bool, kMaxPointers> pointerDown_{};
  std::array<Vec2, kMaxPointers> pointerPos_{};
};

}  // namespace engine
