#include "game/level/LevelPockets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/core/ParseInteger.h"
#include "engine/tmx/TmxMap.h"
#include "game/camera/MainCamera.h"
#include "game/objects/Trampoline.h"
#include "game/player/PlayerJump.h"
#include "game/player/PlayerTemplates.h"

using engine::tmx::TmxMap;
using engine::tmx::TmxObject;
using engine::tmx::TmxObjectGroup;
using engine::tmx::TmxRect;

namespace {

constexpr float kEps = 1e-3f;
/// The player's body at either size, and the height a small player needs to pass.
constexpr float kBodyWidth = 0.72f;
constexpr float kHeadroom = 1.1f;
/// The narrowest strip between the wall and a ledge that he drops into: his width and a
/// margin (a strip as narrow as he is may hold him up).
constexpr float kNarrowestStrip = 1.0f;
/// A plank's length and thickness (moving and dropping platforms).
constexpr float kPlank = 3;
constexpr float kPlankThickness = 0.5f;
/// Map rows count down from the view's top edge at y = 8.
constexpr float kMapTop = 8;

struct Solid {
  float x0, x1, bottom, top;
  std::string what;
  bool once = false;  ///< gone once stood on: a step up, but no way back
};

/// The top of a solid where he can stand (nothing within a small player's height above).
struct Surface {
  float x0, x1, y;
  std::string what;
  bool once = false;
};

/// A trampoline's spring, or a moving platform's path.
struct Span {
  float x0, x1, y;
  std::string what;
};

struct Jumps {
  float rise;       ///< a held jump
  float reach;      ///< a held running jump's length
  float walkReach;  ///< a held walking jump's length
  float outAndBack; ///< how far past an edge a running jump goes before he turns back
  float throwRise;  ///< a trampoline's throw
  float throwReach; ///< a throw's drift, running
};

Jumps JumpsOfThePlayer() {
  using PlayerJump::Fly;
  const PlayerJump::Flight held = Fly(PlayerJump::kJumpSpeed, true, PlayerJump::kRunSpeed, kPlayerGravityScale);
  const PlayerJump::Flight walked = Fly(PlayerJump::kJumpSpeed, true, PlayerJump::kWalkSpeed, kPlayerGravityScale);
  const PlayerJump::Flight thrown = Fly(Trampoline::kLaunchSpeed, false, PlayerJump::kRunSpeed, kPlayerGravityScale);
  return {held.rise, held.distance, walked.distance, held.distance / 2, thrown.rise, thrown.distance};
}

/// A map coordinate to a tenth: "117", "115.7".
std::string Num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", static_cast<double>(v));
  std::string out = b;
  if (out.size() > 2 && out.compare(out.size() - 2, 2, ".0") == 0) out.resize(out.size() - 2);
  return out == "-0" ? "0" : out;
}

class Pockets {
 public:
  explicit Pockets(const TmxMap& map) : map_(map), jumps_(JumpsOfThePlayer()) {
    name_ = map.name.empty() ? std::string("map") : std::filesystem::path(map.name).filename().string();
    Read();
    MakeSurfaces();
  }

  std::vector<std::string> Run() {
    std::vector<std::string> out;
    for (std::size_t t = 0; t < surfaces_.size(); ++t) Check(t, out);
    return out;
  }

 private:
  std::string Where(const TmxObjectGroup& g, const TmxObject& o) const {
    return "layer \"" + g.name + "\", object " + std::to_string(o.id);
  }

  void Read() {
    areaX_ = -1;
    for (const TmxObjectGroup& g : map_.objectGroups)
      for (const TmxObject& o : g.objects) {
        TmxRect r = map_.ObjectArea(g, o);
        const float w = std::max(r.width, 1.0f), top = kMapTop - r.y;
        const std::string& layer = g.name;
        if (layer == "physics") {
          solids_.push_back({r.x, r.x + r.width, kMapTop - r.y - r.height, top, Where(g, o)});
        } else if (layer == "bonus_blocks" || layer == "destroyable_blocks" || layer == "stand_destroy_blocks" ||
                   layer == "hidden_blocks") {
          solids_.push_back({r.x, r.x + w, top - std::max(r.height, 1.0f), top, Where(g, o)});
        } else if (layer == "platform_gravity") {
          // It rests until stood on: a step, once.
          solids_.push_back({r.x, r.x + kPlank, top - kPlankThickness, top, Where(g, o), true});
        } else if (layer == "trampoline") {
          const float floor = top - 1;
          pads_.push_back({r.x, r.x + 1, floor + Trampoline::kSpringTop, Where(g, o)});
        } else if (layer == "trap") {
          traps_.push_back({r.x, r.x + r.width, kMapTop - r.y - r.height, top, Where(g, o)});
        } else if (layer == "platform_horizontal") {
          int d = 0;  // a distance that is not a number is reported by the object checks
          if (engine::ParseInteger(o.properties.Get("1"), d) != engine::IntegerParse::Ok) d = 0;
          lifts_.push_back({r.x, r.x + kPlank + static_cast<float>(std::max(d, 0)), top, Where(g, o)});
        } else if (layer == "platform_vertical" || layer == "platform_zigzag" ||
                   layer == "platform_vertical_multiple" || layer == "platform_motor" ||
                   layer == "platform_motor_big") {
          // They climb to the top of the view (or circle through it): wherever the path
          // passes over the ground, it is a way up (a zigzag going by at 45 degrees is
          // caught with a jump, and left with a second one). The widths are generous on
          // purpose.
          float left = 1, right = kPlank + 1;
          if (layer == "platform_zigzag") left = 3, right = kPlank + 3;
          else if (layer == "platform_motor" || layer == "platform_vertical_multiple") left = right = kPlank;
          else if (layer == "platform_motor_big") left = right = 6.25f + 4 + 1;
          lifts_.push_back({r.x - left, r.x + right, -1e9f, Where(g, o)});
        } else if (layer == "hidden_bonus_level" && o.properties.Get("1") == "isHiddenBonus") {
          areaX_ = r.x;
        }
      }
  }

  /// Each solid's top, less what stands on it within a small player's height, with the
  /// touching pieces of one height joined.
  void MakeSurfaces() {
    std::vector<Surface> pieces;
    for (const Solid& s : solids_) {
      std::vector<std::pair<float, float>> free{{s.x0, s.x1}};
      for (const Solid& o : solids_) {
        if (&o == &s || o.top <= s.top + kEps || o.bottom >= s.top + kHeadroom - kEps) continue;
        std::vector<std::pair<float, float>> next;
        for (auto [a, b] : free) {
          if (o.x1 <= a + kEps || o.x0 >= b - kEps) {
            next.push_back({a, b});
            continue;
          }
          if (o.x0 > a + kEps) next.push_back({a, o.x0});
          if (o.x1 < b - kEps) next.push_back({o.x1, b});
        }
        free = std::move(next);
      }
      for (auto [a, b] : free)
        if (b - a > kEps) pieces.push_back({a, b, s.top, s.what, s.once});
    }
    std::sort(pieces.begin(), pieces.end(), [](const Surface& a, const Surface& b) {
      return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
    });
    for (const Surface& p : pieces) {
      if (!surfaces_.empty()) {
        Surface& last = surfaces_.back();
        if (std::fabs(last.y - p.y) < kEps && p.x0 <= last.x1 + kEps && !last.once && !p.once) {
          last.x1 = std::max(last.x1, p.x1);
          continue;
        }
      }
      surfaces_.push_back(p);
    }
  }

  /// The highest surface under (x, y), strictly below y; -1 when he would fall out.
  int Below(float x, float y) const {
    int best = -1;
    for (std::size_t i = 0; i < surfaces_.size(); ++i) {
      const Surface& s = surfaces_[i];
      if (s.y < y - kEps && x >= s.x0 - kEps && x <= s.x1 + kEps && (best < 0 || s.y > surfaces_[best].y))
        best = static_cast<int>(i);
    }
    return best;
  }

  /// Something solid beside a surface's end, where he would walk off.
  bool WallAt(float x, float y) const {
    for (const Solid& s : solids_)
      if (x > s.x0 + kEps && x < s.x1 - kEps && s.bottom < y + kHeadroom - kEps && s.top > y + kEps) return true;
    return false;
  }

  /// A jump from a span at height `from` to one at `to`, rising at most `rise` and
  /// reaching at most `reach` across; a solid in between that rises over the jump stops it.
  bool Jump(float ax0, float ax1, float from, float bx0, float bx1, float to, float rise, float reach) const {
    if (to - from > rise + kEps) return false;
    const float gapLeft = std::min(ax1, bx1), gapRight = std::max(ax0, bx0);
    if (gapRight - gapLeft > reach + kEps) return false;
    if (gapRight <= gapLeft) return true;  // one over the other
    for (const Solid& s : solids_)
      if (s.x1 > gapLeft + kEps && s.x0 < gapRight - kEps && s.top > from + rise &&
          s.bottom < std::max(from, to) + kHeadroom)
        return false;
    return true;
  }

  /// The part of the map a ledge at `x` belongs to, and how far right the left bound
  /// can go there: the bound stops half a view before the part's right end.
  void Part(float x, float& left, float& right, float& boundMax) const {
    const float half = kLevelCameraSize * kLevelAspect;
    const bool inArea = areaX_ >= 0 && x >= areaX_;
    left = inArea ? areaX_ : 0;
    right = inArea || areaX_ < 0 ? static_cast<float>(map_.width) : areaX_;
    boundMax = right - 2 * half;
  }

  void Check(std::size_t t, std::vector<std::string>& out) const {
    const Surface& T = surfaces_[t];
    const float half = kLevelCameraSize * kLevelAspect;
    const float edge = T.x0;
    // Ledges at the view's top or above (ceilings, the walls round a room) are not stood on.
    if (T.y >= kMapTop - kEps) return;
    float partLeft, partRight, boundMax;
    Part(edge, partLeft, partRight, boundMax);
    if (edge <= partLeft + kNarrowestStrip) return;
    const int s = Below(edge - kBodyWidth / 2, T.y);
    if (s < 0) return;  // a pit at the foot: he falls
    const Surface& S = surfaces_[static_cast<std::size_t>(s)];
    if (T.y - S.y <= jumps_.rise + kEps) return;  // he jumps back up
    if (S.x1 > edge + kEps) return;  // the ground goes on under it

    // How far right he can have been while still able to come back to this edge: along
    // the top and whatever right of the edge he can jump to and back from, then a running
    // jump out past the end before he turns back in the air.
    std::vector<char> top(surfaces_.size(), 0);
    top[t] = 1;
    for (bool grew = true; grew;) {
      grew = false;
      for (std::size_t a = 0; a < surfaces_.size(); ++a) {
        if (!top[a]) continue;
        for (std::size_t b = 0; b < surfaces_.size(); ++b) {
          if (top[b] || surfaces_[b].once || surfaces_[b].x0 < edge - kEps || !InPart(surfaces_[b], partLeft, partRight))
            continue;
          const Surface &A = surfaces_[a], &B = surfaces_[b];
          if (Jump(A.x0, A.x1, A.y, B.x0, B.x1, B.y, jumps_.rise, jumps_.walkReach) &&
              Jump(B.x0, B.x1, B.y, A.x0, A.x1, A.y, jumps_.rise, jumps_.walkReach)) {
            top[b] = 1;
            grew = true;
          }
        }
      }
    }
    float furthest = T.x1;
    for (std::size_t a = 0; a < surfaces_.size(); ++a)
      if (top[a]) furthest = std::max(furthest, surfaces_[a].x1);
    furthest += kBodyWidth / 2 + jumps_.outAndBack;
    const float wall = std::max(partLeft, std::min({furthest - half, edge - kNarrowestStrip, boundMax}));
    // Everything he can get to from where he lands, right of the wall.
    std::vector<char> reached(surfaces_.size(), 0);
    std::vector<std::size_t> todo{static_cast<std::size_t>(s)};
    reached[static_cast<std::size_t>(s)] = 1;
    std::vector<char> padReached(pads_.size(), 0);
    std::string way;
    auto clip = [&](const Surface& u, float& x0, float& x1) {
      x0 = std::max(u.x0, wall);
      x1 = u.x1;
      return x1 - x0 > kEps && InPart(u, partLeft, partRight);
    };
    auto reach = [&](std::size_t u) {
      if (!reached[u]) {
        reached[u] = 1;
        todo.push_back(u);
      }
    };
    float highest = S.y, rightmost = edge;
    while (!todo.empty() && way.empty()) {
      const std::size_t a = todo.back();
      todo.pop_back();
      const Surface& A = surfaces_[a];
      float ax0, ax1;
      if (!clip(A, ax0, ax1)) continue;
      highest = std::max(highest, A.y);
      if (top[a] || A.x1 > edge + kEps) {
        way = "he can get back up (by " + A.what + ")";
        break;
      }
      // Walking off either end (not where the wall or a solid stands).
      for (float end : {ax0 - kBodyWidth / 2, ax1 + kBodyWidth / 2}) {
        if ((end < ax0 && ax0 <= wall + kEps) || WallAt(end, A.y)) continue;
        const int below = Below(end, A.y);
        if (below < 0) way = "he can fall into the pit at x " + Num(end);
        else reach(static_cast<std::size_t>(below));
      }
      for (const Solid& trap : traps_)
        if (trap.x1 > ax0 + kEps && trap.x0 < ax1 - kEps && trap.top >= A.y - kEps &&
            trap.bottom <= A.y + jumps_.rise + kHeadroom)
          way = "he can end it in the trap " + trap.what;
      for (std::size_t b = 0; b < surfaces_.size(); ++b) {
        float bx0, bx1;
        if (reached[b] || !clip(surfaces_[b], bx0, bx1)) continue;
        if (Jump(ax0, ax1, A.y, bx0, bx1, surfaces_[b].y, jumps_.rise, jumps_.reach)) reach(b);
      }
      for (std::size_t p = 0; p < pads_.size(); ++p) {
        const Span& pad = pads_[p];
        if (padReached[p] || pad.x1 <= wall + kEps || pad.x0 >= partRight || pad.x1 <= partLeft) continue;
        if (!Jump(ax0, ax1, A.y, std::max(pad.x0, wall), pad.x1, pad.y, jumps_.rise, jumps_.reach)) continue;
        padReached[p] = 1;
        for (std::size_t b = 0; b < surfaces_.size(); ++b) {
          float bx0, bx1;
          if (reached[b] || !clip(surfaces_[b], bx0, bx1)) continue;
          if (Jump(std::max(pad.x0, wall), pad.x1, pad.y, bx0, bx1, surfaces_[b].y, jumps_.throwRise,
                   jumps_.throwReach))
            reach(b);
        }
      }
      rightmost = std::max(rightmost, ax1);
    }
    if (!way.empty()) return;
    for (const Span& lift : lifts_)
      if (lift.x1 > wall + kEps && lift.x0 < rightmost + 1 && (lift.y < -1e8f || lift.y <= highest + jumps_.rise))
        return;  // a lift or moving platform passes over the strip

    out.push_back(name_ + ", " + T.what + ": the ledge at x " + Num(T.x0) + " to " + Num(T.x1) + " (its top at y " +
                  Num(T.y) + ", " + Num(T.y - S.y) + " over the ground before it; a held jump rises " +
                  Num(jumps_.rise) + ") shuts the player in: once he has been as far as x " + Num(furthest) +
                  " (along its top, and a running jump out past its end and back), the wall behind him stands at x " +
                  Num(wall) + ", and dropping off the ledge's left edge he lands on " + S.what +
                  " with no way up (a trampoline, a lift, a step he can climb) and no pit or trap to end it; stand a "
                  "trampoline against the ledge, or put a pit at its foot");
  }

  bool InPart(const Surface& u, float left, float right) const { return u.x1 > left + kEps && u.x0 < right - kEps; }

  const TmxMap& map_;
  Jumps jumps_;
  std::string name_;
  float areaX_ = -1;
  std::vector<Solid> solids_;
  std::vector<Surface> surfaces_;
  std::vector<Span> pads_, lifts_;
  std::vector<Solid> traps_;
};

}  // namespace

std::vector<std::string> FindPockets(const TmxMap& map) { return Pockets(map).Run(); }
