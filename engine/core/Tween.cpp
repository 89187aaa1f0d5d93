#include "engine/core/Tween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Renderer.h"

namespace engine {

namespace {
constexpr double kEps = 1e-6;  // frame steps are float; a tween due at t ends in the frame reaching t
}  // namespace

TweenId TweenRunner::Add(GameObject& go, TweenKind kind, TweenParams p, Tween t) {
  t.id = nextId_++;
  t.kind = kind;
  t.target = Handle<GameObject>(&go);
  t.targetRaw = &go;
  t.delayLeft = p.delay;
  t.p = std::move(p);
  tweens_.push_back(std::move(t));
  return tweens_.back().id;
}

TweenId TweenRunner::MoveX(GameObject& go, float x, TweenParams p) {
  Tween t;
  t.toF = x;
  return Add(go, TweenKind::MoveX, std::move(p), std::move(t));
}
TweenId TweenRunner::MoveY(GameObject& go, float y, TweenParams p) {
  Tween t;
  t.toF = y;
  return Add(go, TweenKind::MoveY, std::move(p), std::move(t));
}
TweenId TweenRunner::MoveTo(GameObject& go, Vec3 to, TweenParams p) {
  Tween t;
  t.to3 = to;
  return Add(go, TweenKind::MoveTo, std::move(p), std::move(t));
}
TweenId TweenRunner::MovePath(GameObject& go, std::vector<Vec3> points, TweenParams p) {
  Tween t;
  t.path = std::move(points);
  return Add(go, TweenKind::MovePath, std::move(p), std::move(t));
}
TweenId TweenRunner::ScaleTo(GameObject& go, Vec3 to, TweenParams p) {
  Tween t;
  t.to3 = to;
  return Add(go, TweenKind::Scale, std::move(p), std::move(t));
}
TweenId TweenRunner::FadeTo(GameObject& go, float alpha, TweenParams p) {
  Tween t;
  t.toF = alpha;
  return Add(go, TweenKind::Fade, std::move(p), std::move(t));
}
TweenId TweenRunner::ColorTo(GameObject& go, Color to, TweenParams p) {
  Tween t;
  t.toColor = to;
  return Add(go, TweenKind::Color, std::move(p), std::move(t));
}
TweenId TweenRunner::ValueTo(GameObject& go, float from, float to, TweenParams p) {
  Tween t;
  t.fromF = from;
  t.toF = to;
  return Add(go, TweenKind::Value, std::move(p), std::move(t));
}

void TweenRunner::Stop(TweenId id) {
  for (auto& t : tweens_)
    if (t.id == id) t.dead = hasDead_ = true;
  if (!running_) Compact();
}
void TweenRunner::Stop(const GameObject& go) {
  for (auto& t : tweens_)
    if (t.targetRaw == &go) t.dead = hasDead_ = true;
  if (!running_) Compact();
}
void TweenRunner::Stop(const GameObject& go, TweenKind kind) {
  for (auto& t : tweens_)
    if (t.targetRaw == &go && t.kind == kind) t.dead = hasDead_ = true;
  if (!running_) Compact();
}
void TweenRunner::StopByName(std::string_view name) {
  for (auto& t : tweens_)
    if (t.p.name == name) t.dead = hasDead_ = true;
  if (!running_) Compact();
}
void TweenRunner::StopByName(const GameObject& go, std::string_view name) {
  for (auto& t : tweens_)
    if (t.targetRaw == &go && t.p.name == name) t.dead = hasDead_ = true;
  if (!running_) Compact();
}
void TweenRunner::StopAll() {
  for (auto& t : tweens_) t.dead = hasDead_ = true;
  if (!running_) Compact();
}
int TweenRunner::Count(const GameObject& go) const {
  int n = 0;
  for (auto& t : tweens_)
    if (!t.dead && t.targetRaw == &go && t.target) ++n;
  return n;
}

Vec3 TweenRunner::CatmullRom(const std::vector<Vec3>& pts, float t) {
  const std::size_t n = pts.size();
  if (n == 0) return {};
  if (n == 1) return pts[0];
  t = std::clamp(t, 0.0f, 1.0f);
  const std::size_t segments = n - 1;
  float scaled = t * static_cast<float>(segments);
  std::size_t i = std::min(static_cast<std::size_t>(scaled), segments - 1);
  float u = scaled - static_cast<float>(i);
  // Phantom end points continue the first and last segments.
  Vec3 p1 = pts[i], p2 = pts[i + 1];
  Vec3 p0 = i > 0 ? pts[i - 1] : p1 * 2.0f - p2;
  Vec3 p3 = i + 2 < n ? pts[i + 2] : p2 * 2.0f - p1;
  float u2 = u * u, u3 = u2 * u;
  auto f = [&](float a, float b, float c, float d) {
    return 0.5f * ((2 * b) + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u2 + (-a + 3 * b - 3 * c + d) * u3);
  };
  return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y), f(p0.z, p1.z, p2.z, p3.z)};
}

void TweenRunner::Call(const TweenCallback& cb, GameObject& go, const Arg* extra) {
  if (cb.empty()) return;
  GameObject* target = cb.target ? cb.target.get() : &go;
  if (!target) return;
  if (extra && cb.args.empty()) {
    target->SendMessage(cb.method, ArgList(extra, 1));
  } else {
    target->SendMessage(cb.method, cb.args);
  }
}

void TweenRunner::Begin(Tween& t, GameObject& go) {
  Transform& tr = go.transform();
  Vec3 pos = t.p.isLocal ? tr.localPosition() : tr.position();
  switch (t.kind) {
    case TweenKind::MoveX: t.from3 = pos; t.to3 = {t.toF, pos.y, pos.z}; break;
    case TweenKind::MoveY: t.from3 = pos; t.to3 = {pos.x, t.toF, pos.z}; break;
    case TweenKind::MoveTo: t.from3 = pos; break;
    case TweenKind::MovePath:
      if (t.p.moveToPath && (t.path.empty() || !(t.path.front() == pos))) t.path.insert(t.path.begin(), pos);
      break;
    case TweenKind::Scale: t.from3 = tr.localScale(); break;
    case TweenKind::Fade:
    case TweenKind::Color: {
      std::vector<Renderer*> rs;
      go.GetComponentsInChildren<Renderer>(rs, true);
      t.renderers.reserve(rs.size());
      t.fromColors.reserve(rs.size());
      for (Renderer* r : rs) {
        t.renderers.emplace_back(r);
        t.fromColors.push_back(r->color);
      }
      break;
    }
    case TweenKind::Value: break;
  }
}

void TweenRunner::Apply(Tween& t, GameObject& go, float e) {
  Transform& tr = go.transform();
  auto setPos = [&](Vec3 v) {
    if (t.p.isLocal) tr.SetLocalPosition(v); else tr.SetPosition(v);
  };
  switch (t.kind) {
    case TweenKind::MoveX:
    case TweenKind::MoveY:
    case TweenKind::MoveTo: setPos(Lerp(t.from3, t.to3, e)); break;
    case TweenKind::MovePath: setPos(CatmullRom(t.path, e)); break;
    case TweenKind::Scale: tr.SetLocalScale(Lerp(t.from3, t.to3, e)); break;
    case TweenKind::Fade:
      for (std::size_t i = 0; i < t.renderers.size(); ++i)
        if (Renderer* r = t.renderers[i].get()) r->color.a = Lerp(t.fromColors[i].a, t.toF, e);
      break;
    case TweenKind::Color:
      for (std::size_t i = 0; i < t.renderers.size(); ++i)
        if (Renderer* r = t.renderers[i].get()) r->color = Lerp(t.fromColors[i], t.toColor, e);
      break;
    case TweenKind::Value: {
      float v = Lerp(t.fromF, t.toF, e);
      Arg a = v;
      Call(t.p.onUpdate, go, &a);
      if (t.p.onValue) t.p.onValue(v);
      return;
    }
  }
  Call(t.p.onUpdate, go);
}

void TweenRunner::Run(float dt) {
  ++running_;
  std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween& t = tweens_[i];
    if (t.dead) continue;
    GameObject* go = t.target.get();
    if (!go) {
      t.dead = hasDead_ = true;
      continue;
    }
    if (!go->activeInHierarchy()) continue;
    double step = dt;
    if (t.delayLeft > kEps) {
      if (step < t.delayLeft - kEps) {
        t.delayLeft -= step;
        continue;
      }
      step -= t.delayLeft;
      if (step < kEps) step = 0;
      t.delayLeft = 0;
    }
    if (!t.started) {
      t.started = true;
      Begin(t, *go);
      Call(t.p.onStart, *go);
      if (t.dead || !t.target) continue;
    }
    t.elapsed += step;
    double dur = t.p.time;
    bool finished = dur <= 0 || t.elapsed >= dur - kEps;
    float raw = finished ? 1.0f : static_cast<float>(t.elapsed / dur);
    float pos = t.forward ? raw : 1.0f - raw;
    Apply(t, *go, ApplyEase(t.p.ease, pos));
    if (t.dead || !t.target) continue;
    if (finished) {
      switch (t.p.loop) {
        case LoopType::None:
          t.dead = hasDead_ = true;
          Call(t.p.onComplete, *go);
          break;
        case LoopType::Loop:
          t.elapsed = dur > 0 ? t.elapsed - dur : 0;
          break;
        case LoopType::PingPong:
          t.elapsed = dur > 0 ? t.elapsed - dur : 0;
          t.forward = !t.forward;
          break;
      }
    }
  }
  --running_;
  if (!running_) Compact();
}

void TweenRunner::Compact() {
  if (!hasDead_) return;
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }), tweens_.end());
  hasDead_ = false;
}

}  // namespace engine
