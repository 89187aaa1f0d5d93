#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

/// What the sprite library knows of one picture without drawing it: where it is, its
/// size in world units (64 px of its viewBox to one unit) and its pivot.
struct SpriteInfo {
  enum class Kind : std::uint8_t { Svg, Png };
  std::string name;  ///< path under the asset folder without the extension
  std::string file;  ///< the file it is read from
  Kind kind = Kind::Svg;
  bool valid = false;  ///< false: the file is missing or unreadable (see `error`)
  std::string error;
  Vec2 pixels;  ///< size as the file declares it, in its own pixels
  Vec2 size;    ///< world units
  Vec2 pivot{0.5f, 0.5f};  ///< fractions of the size from the bottom-left corner
  std::uint32_t index = 0;  ///< position in the library, stable for its life
};

/// A picture to draw, as handed out by SpriteLibrary. Cheap to copy; two sprites are
/// equal when they name the same picture. The default sprite draws nothing.
class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(const SpriteInfo* info) : info_(info) {}

  /// True when the picture exists and can be drawn.
  bool valid() const { return info_ && info_->valid; }
  /// Empty for the default sprite.
  const std::string& name() const;
  /// World units; zero when not valid.
  Vec2 size() const { return valid() ? info_->size : Vec2{}; }
  Vec2 pivot() const { return info_ ? info_->pivot : Vec2{0.5f, 0.5f}; }
  /// The picture's rectangle around its pivot, in world units (lower-left corner).
  Rect bounds() const {
    Vec2 s = size(), p = pivot();
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
  }
  const SpriteInfo* info() const { return info_; }

  bool operator==(const Sprite& o) const { return info_ == o.info_; }
  explicit operator bool() const { return valid(); }

 private:
  const SpriteInfo* info_ = nullptr;
};

}  // namespace engine
