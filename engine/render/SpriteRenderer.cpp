#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {

constexpr float kRadToDeg = 57.29577951308232f;

/// Angles within a thousandth of a degree of a quarter turn are that quarter turn.
float SnapAngle(float deg) {
  float q = std::round(deg / 90.0f);
  if (std::fabs(deg - q * 90.0f) < 1e-3f) deg = q * 90.0f;
  if (deg <= -180.0f) deg += 360.0f;
  if (deg > 180.0f) deg -= 360.0f;
  return deg;
}

/// The sprite's rectangle around its pivot after flips: x0, x1, y0, y1 in local units.
struct Local {
  float x0, x1, y0, y1;
  bool mx, my;  // drawn mirrored in x, in y
};

Local Mirrored(const Rect& r, bool mx, bool my) {
  Local l{r.x, r.x + r.w, r.y, r.y + r.h, mx, my};
  if (mx) l = {-(r.x + r.w), -r.x, l.y0, l.y1, mx, my};
  if (my) {
    float y0 = -l.y1, y1 = -l.y0;
    l.y0 = y0;
    l.y1 = y1;
  }
  return l;
}

}  // namespace

void SpriteRenderer::Awake() {
  WorldRenderer::Awake();
  (void)sprite();
}

const Sprite& SpriteRenderer::sprite() const {
  if (!pendingName_.empty()) {
    sprite_ = SpriteLibrary::Of(scenes()).Get(pendingName_);
    pendingName_.clear();
  }
  return sprite_;
}

void SpriteRenderer::SetSprite(std::string_view name) {
  pendingName_.clear();
  sprite_ = SpriteLibrary::Of(scenes()).Get(name);
}

SpriteRenderer::Placement SpriteRenderer::placement() const {
  Placement p;
  const Transform& t = transform();
  Vec3 pos = t.position();
  p.position = pos.xy();
  Quat q = t.rotation();
  Vec3 s = t.lossyScale();
  Vec3 ax = q.Rotate({1, 0, 0}) * s.x;
  Vec3 ay = q.Rotate({0, 1, 0}) * s.y;
  // The picture's up axis gives the turn; its x axis, turned back, tells whether it
  // is mirrored (a half turn about y points it the other way).
  float ly = std::sqrt(ay.x * ay.x + ay.y * ay.y);
  float theta = ly > 1e-12f ? std::atan2(-ay.x, ay.y) * kRadToDeg : std::atan2(ax.y, ax.x) * kRadToDeg;
  theta = SnapAngle(theta);
  float sn, cs;
  SinCosDeg(-theta, sn, cs);
  float axx = ax.x * cs - ax.y * sn;
  p.angleDeg = theta;
  p.mirrored = axx < 0;
  p.scale = {std::fabs(axx), ly};
  if (p.angleDeg == 180.0f) {
    // A half turn in the plane is both flips.
    p.angleDeg = 0;
    p.mirrored = !p.mirrored;
    p.scale.y = -p.scale.y;  // marks the vertical flip for Draw and worldBounds
  }
  return p;
}

Rect SpriteRenderer::worldBounds() const {
  const Sprite& s = sprite();
  if (!s.valid()) return {};
  Placement p = placement();
  bool my = (p.scale.y < 0) != flipY;
  Local l = Mirrored(s.bounds(), p.mirrored != flipX, my);
  float sx = p.scale.x, sy = std::fabs(p.scale.y);
  if (p.angleDeg == 0)
    return {p.position.x + l.x0 * sx, p.position.y + l.y0 * sy, (l.x1 - l.x0) * sx, (l.y1 - l.y0) * sy};
  float sn, cs;
  SinCosDeg(p.angleDeg, sn, cs);
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (float x : {l.x0 * sx, l.x1 * sx})
    for (float y : {l.y0 * sy, l.y1 * sy}) {
      float wx = p.position.x + x * cs - y * sn, wy = p.position.y + x * sn + y * cs;
      minX = std::min(minX, wx);
      maxX = std::max(maxX, wx);
      minY = std::min(minY, wy);
      maxY = std::max(maxY, wy);
    }
  return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::Draw(const DrawContext& ctx) const {
  const Sprite& s = sprite();
  if (!s.valid() || color.a <= 0) return;
  Placement p = placement();
  bool my = (p.scale.y < 0) != flipY;
  bool mx = p.mirrored != flipX;
  Local l = Mirrored(s.bounds(), mx, my);
  float sx = p.scale.x, sy = std::fabs(p.scale.y);
  std::uint8_t o = static_cast<std::uint8_t>((mx ? orient::kFlipX : 0) | (my ? orient::kFlipY : 0));
  if (p.angleDeg == 0) {
    Rect world{p.position.x + l.x0 * sx, p.position.y + l.y0 * sy, (l.x1 - l.x0) * sx, (l.y1 - l.y0) * sy};
    if (!ctx.view.Overlaps(world)) return;
    ctx.painter.DrawSprite(s, ctx.ToPixels(world), color, o);
    return;
  }
  if (!ctx.view.Overlaps(worldBounds())) return;
  Vec2 pivot = ctx.ToPixels(p.position);
  Rect dst{pivot.x + l.x0 * sx * ctx.scaleX, pivot.y - l.y1 * sy * ctx.scaleY, (l.x1 - l.x0) * sx * ctx.scaleX,
           (l.y1 - l.y0) * sy * ctx.scaleY};
  // Counter-clockwise in the world is counter-clockwise on screen: a negative angle there.
  ctx.painter.DrawSpriteRotated(s, dst, {pivot.x - dst.x, pivot.y - dst.y}, -p.angleDeg, o, color);
}

}  // namespace engine
