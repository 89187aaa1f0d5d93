/*
 * Changes positions, scales and plain numbers over time. The start methods wrap a tweener and its
 * parameters into an entry through Add, and Run moves each live entry along: it uses up the delay,
 * calls Begin once, passes the eased fraction to Apply, sends the callbacks, then ends or repeats
 * the entry. Callbacks may stop tweens or make the target go away, so Run checks both again before
 * it goes on.
 */
#include "engine/core/Tween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

void SetPosition(Transform& tr, const TweenParams& p, Vec3 v) {
  if (p.isLocal) tr.SetLocalPosition(v);
  else tr.SetPosition(v);
}
Vec3 Position(const Transform& tr, const TweenParams& p) { return p.isLocal ? tr.localPosition() : tr.position(); }

/// Along one axis (x or y) or to a point.
class MoveTweener : public Tweener {
 public:
  MoveTweener(TweenKind kind, Vec3 to) : kind_(kind), to_(to) {}
  TweenKind kind() const override { return kind_; }
  void Begin(GameObject& go, const TweenParams& p) override {
    from_ = Position(go.transform(), p);
    // The other axes are pinned to their starting values: MoveX to 5 from (1, 2, 3) ends at (5, 2,
    // 3). Each step writes them back too, so other movement along them is overwritten while the
    // tween runs.
    if (kind_ == TweenKind::MoveX) to_ = {to_.x, from_.y, from_.z};
    if (kind_ == TweenKind::MoveY) to_ = {from_.x, to_.y, from_.z};
  }
  bool Apply(GameObject& go, const TweenParams& p, float e, float&) override {
    SetPosition(go.transform(), p, Lerp(from_, to_, e));
    return false;
  }

 private:
  TweenKind kind_;
  Vec3 from_, to_;
};

class PathTweener : public Tweener {
 public:
  explicit PathTweener(std::vector<Vec3> path) : path_(std::move(path)) {}
  TweenKind kind() const override { return TweenKind::MovePath; }
  void Begin(GameObject& go, const TweenParams& p) override {
    Vec3 pos = Position(go.transform(), p);
    // Skipped when the path already starts here, as a doubled point would add a segment of no
    // length that still takes its share of the time.
    if (p.moveToPath && (path_.empty() || !(path_.front() == pos))) path_.insert(path_.begin(), pos);
  }
  bool Apply(GameObject& go, const TweenParams& p, float e, float&) override {
    SetPosition(go.transform(), p, TweenRunner::CatmullRom(path_, e));
    return false;
  }

 private:
  std::vector<Vec3> path_;
};

class ScaleTweener : public Tweener {
 public:
  explicit ScaleTweener(Vec3 to) : to_(to) {}
  TweenKind kind() const override { return TweenKind::Scale; }
  void Begin(GameObject& go, const TweenParams&) override { from_ = go.transform().localScale(); }
  bool Apply(GameObject& go, const TweenParams&, float e, float&) override {
    go.transform().SetLocalScale(Lerp(from_, to_, e));
    return false;
  }

 private:
  Vec3 from_, to_;
};

class ValueTweener : public Tweener {
 public:
  ValueTweener(float from, float to) : from_(from), to_(to) {}
  TweenKind kind() const override { return TweenKind::Value; }
  void Begin(GameObject&, const TweenParams&) override {}
  bool Apply(GameObject&, const TweenParams&, float e, float& value) override {
    value = Lerp(from_, to_, e);
    // Nothing on the object changes; true tells Run to hand the value to onUpdate and onValue.
    return true;
  }

 private:
  float from_, to_;
};

}  // namespace

TweenId TweenRunner::Add(GameObject& go, std::unique_ptr<Tweener> tweener, TweenParams p) {
  Tween t;
  t.id = nextId_++;
  t.tweener = std::move(tweener);
  t.target = Handle<GameObject>(&go);
  t.targetRaw = &go;
  t.durationTicks = Time::SecondsToTicks(p.time);
  // Kept beside the rounded length: 0.105 s is 31.5 ticks, so the tween ends on tick 32 but its
  // speed is measured against 31.5.
  t.exactTicks = static_cast<double>(p.time) * static_cast<double>(Time::kTicksPerSecond);
  t.delayLeftTicks = Time::SecondsToTicks(p.delay);
  // Moved last, because the lines above still read the time and the delay.
  t.p = std::move(p);
  return tweens_.Add(std::move(t)).id;
}

// The zeros are placeholders that Begin replaces with the object's own coordinates.
TweenId TweenRunner::MoveX(GameObject& go, float x, TweenParams p) {
  return Add(go, std::make_unique<MoveTweener>(TweenKind::MoveX, Vec3{x, 0, 0}), std::move(p));
}
TweenId TweenRunner::MoveY(GameObject& go, float y, TweenParams p) {
  return Add(go, std::make_unique<MoveTweener>(TweenKind::MoveY, Vec3{0, y, 0}), std::move(p));
}
TweenId TweenRunner::MoveTo(GameObject& go, Vec3 to, TweenParams p) {
  return Add(go, std::make_unique<MoveTweener>(TweenKind::MoveTo, to), std::move(p));
}
TweenId TweenRunner::MovePath(GameObject& go, std::vector<Vec3> points, TweenParams p) {
  return Add(go, std::make_unique<PathTweener>(std::move(points)), std::move(p));
}
TweenId TweenRunner::ScaleTo(GameObject& go, Vec3 to, TweenParams p) {
  return Add(go, std::make_unique<ScaleTweener>(to), std::move(p));
}
TweenId TweenRunner::ValueTo(GameObject& go, float from, float to, TweenParams p) {
  return Add(go, std::make_unique<ValueTweener>(from, to), std::move(p));
}

void TweenRunner::Stop(TweenId id) {
  tweens_.KillIf([id](const Tween& t) { return t.id == id; });
}
void TweenRunner::Stop(const GameObject& go) {
  tweens_.KillIf([&go](const Tween& t) { return t.targetRaw == &go; });
}
void TweenRunner::Stop(const GameObject& go, TweenKind kind) {
  tweens_.KillIf([&go, kind](const Tween& t) { return t.targetRaw == &go && t.tweener->kind() == kind; });
}
void TweenRunner::StopByName(std::string_view name) {
  tweens_.KillIf([name](const Tween& t) { return t.p.name == name; });
}
void TweenRunner::StopByName(const GameObject& go, std::string_view name) {
  tweens_.KillIf([&go, name](const Tween& t) { return t.targetRaw == &go && t.p.name == name; });
}
void TweenRunner::StopAll() {
  tweens_.KillIf([](const Tween&) { return true; });
}
int TweenRunner::Count(const GameObject& go) const {
  int n = 0;
  tweens_.ForEachLive([&](const Tween& t) {
    // A tween whose target is gone stays in the list until Run reaches it, so the handle is
    // checked as well.
    if (t.targetRaw == &go && t.target) ++n;
  });
  return n;
}

Vec3 TweenRunner::CatmullRom(const std::vector<Vec3>& pts, float t) {
  const std::size_t n = pts.size();
  if (n == 0) return {};
  if (n == 1) return pts[0];
  // Eases that overshoot are cut off here, so a path never runs past its ends.
  t = std::clamp(t, 0.0f, 1.0f);
  const std::size_t segments = n - 1;
  float scaled = t * static_cast<float>(segments);
  // With 4 points and t 0.5, scaled is 1.5: segment 1, halfway along. At t 1 scaled is 3, and the
  // cap picks segment 2 with u 1, the last point, instead of reading past the end.
  std::size_t i = std::min(static_cast<std::size_t>(scaled), segments - 1);
  float u = scaled - static_cast<float>(i);
  // Phantom end points continue the first and last segments.
  Vec3 p1 = pts[i], p2 = pts[i + 1];
  // With p1 at 2 and p2 at 5 the point before the start is -1, the same spacing continued
  // backwards.
  Vec3 p0 = i > 0 ? pts[i - 1] : p1 * 2.0f - p2;
  Vec3 p3 = i + 2 < n ? pts[i + 2] : p2 * 2.0f - p1;
  float u2 = u * u, u3 = u2 * u;
  auto f = [&](float a, float b, float c, float d) {
    // Gives b at u 0 and c at u 1, which is why the curve passes through every point.
    return 0.5f * ((2 * b) + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u2 + (-a + 3 * b - 3 * c + d) * u3);
  };
  return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y), f(p0.z, p1.z, p2.z, p3.z)};
}

void TweenRunner::Call(const TweenCallback& cb, GameObject& go, const Arg* extra) {
  if (cb.empty()) return;
  GameObject* target = cb.target ? cb.target.get() : &go;
  if (!target) return;
  // The tween's value is sent only when the callback has no arguments of its own.
  if (extra && cb.args.empty()) {
    target->SendMessage(cb.method, ArgList(extra, 1));
  } else {
    target->SendMessage(cb.method, cb.args);
  }
}

void TweenRunner::Run(std::int64_t ticks) {
  SafeList<Tween>::Walk walk(tweens_);
  const std::size_t n = tweens_.size();  // tweens started by a callback wait for the next frame
  for (std::size_t i = 0; i < n; ++i) {
    if (tweens_.dead(i)) continue;
    Tween& t = tweens_[i];
    GameObject* go = t.target.get();
    if (!go) {
      // A tween that loses its target ends without onComplete.
      tweens_.Kill(i);
      continue;
    }
    // An inactive object pauses its tweens: neither the delay nor the elapsed time advances.
    if (!go->activeInHierarchy()) continue;
    std::int64_t step = ticks;
    if (t.delayLeftTicks > 0) {
      if (step < t.delayLeftTicks) {
        t.delayLeftTicks -= step;
        continue;
      }
      // What is left of the step goes into the motion: with 5 ticks and 2 of delay left, the tween
      // starts 3 ticks in.
      step -= t.delayLeftTicks;
      t.delayLeftTicks = 0;
    }
    if (!t.started) {
      t.started = true;
      // Begin waits until the delay is over, so the tween starts from where the object is by then.
      t.tweener->Begin(*go, t.p);
      Call(t.p.onStart, *go);
      if (tweens_.dead(i) || !t.target) continue;
    }
    t.elapsedTicks += step;
    const std::int64_t dur = t.durationTicks;
    // A length of zero finishes on its first step, which also keeps exactTicks of 0 from being a
    // divisor.
    const bool finished = dur <= 0 || t.elapsedTicks >= dur;
    // The fraction of the exact length: a length between two ticks keeps its speed.
    float raw = finished ? 1.0f : static_cast<float>(static_cast<double>(t.elapsedTicks) / t.exactTicks);
    float value = 0;
    // On the way back the ease is evaluated at 1 - raw, so the motion retraces the forward curve
    // in reverse.
    if (t.tweener->Apply(*go, t.p, ApplyEase(t.p.ease, t.forward ? raw : 1.0f - raw), value)) {
      Arg a = value;
      Call(t.p.onUpdate, *go, &a);
      if (t.p.onValue) t.p.onValue(value);
    } else {
      Call(t.p.onUpdate, *go);
    }
    if (tweens_.dead(i) || !t.target) continue;
    if (finished) {
      switch (t.p.loop) {
        case LoopType::None:
          // Marked dead before the callback, so Count inside onComplete leaves this tween out.
          tweens_.Kill(i);
          Call(t.p.onComplete, *go);
          break;
        case LoopType::Loop:
          // The excess carries over: 32 ticks into a length of 30 restarts at 2. This step still
          // showed the end position. Repeating tweens do not send onComplete.
          t.elapsedTicks = dur > 0 ? t.elapsedTicks - dur : 0;
          break;
        case LoopType::PingPong:
          t.elapsedTicks = dur > 0 ? t.elapsedTicks - dur : 0;
          t.forward = !t.forward;
          break;
      }
    }
  }
}

}  // namespace engine
