#pragma once
#include <cstdint>

namespace engine::tmx {

/// A tile reference as stored in tile layers and tile objects: the global tile id with
/// its three flip flags taken apart. gid 0 is an empty cell.
struct TmxTileId {
  static constexpr std::uint32_t kFlippedHorizontallyFlag = 0x80000000u;
  static constexpr std::uint32_t kFlippedVerticallyFlag = 0x40000000u;
  static constexpr std::uint32_t kFlippedDiagonallyFlag = 0x20000000u;
  static constexpr std::uint32_t kFlagMask =
      kFlippedHorizontallyFlag | kFlippedVerticallyFlag | kFlippedDiagonallyFlag;

  std::uint32_t gid = 0;
  bool flippedHorizontally = false;
  bool flippedVertically = false;
  /// Diagonal flip: x and y swapped (with the other two flags this gives the rotations).
  bool flippedDiagonally = false;

  /// Splits a 32-bit value as the map stores it.
  static constexpr TmxTileId FromRaw(std::uint32_t raw) {
    return {raw & ~kFlagMask, (raw & kFlippedHorizontallyFlag) != 0,
            (raw & kFlippedVerticallyFlag) != 0, (raw & kFlippedDiagonallyFlag) != 0};
  }
  /// The value as the map would store it.
  constexpr std::uint32_t Raw() const {
    return gid | (flippedHorizontally ? kFlippedHorizontallyFlag : 0u) |
           (flippedVertically ? kFlippedVerticallyFlag : 0u) |
           (flippedDiagonally ? kFlippedDiagonallyFlag : 0u);
  }
  constexpr bool Empty() const { return gid == 0; }
  friend constexpr bool operator==(const TmxTileId&, const TmxTileId&) = default;
};

}  // namespace engine::tmx
