#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/MethodArgs.h"
#include "engine/core/SafeList.h"

namespace engine {

enum class LoopType { None, Loop, PingPong };
/// What a tween changes; Stop(go, kind) ends the tweens of one kind.
enum class TweenKind { MoveX, MoveY, MoveTo, MovePath, Fade, Color, Value, Scale };
using TweenId = std::uint64_t;

/// A callback by method name, delivered like SendMessage to `target` (the tweened
/// object when empty).
struct TweenCallback {
  std::string method;
  std::vector<Arg> args;
  Handle<GameObject> target;
  bool empty() const { return method.empty(); }

  /// The member `fn` of `c`, called on c's object with `args`: a misspelt member does
  /// not compile, and one `c` never registered is reported once (the callback is empty).
  template <class T, class R, class... P, class... A>
  static TweenCallback To(T& c, R (T::*fn)(P...), A&&... args) {
    TweenCallback cb;
    if (const std::string* name = c.Resolve(fn, "a tween callback")) {
      cb.method = *name;
      cb.args = ArgsFor<P...>::Pack(std::forward<A>(args)...);
      cb.target = &c.gameObject();
    }
    return cb;
  }
};

struct TweenParams {
  float time = 1.0f;
  float delay = 0.0f;
  Ease ease = Ease::EaseOutExpo;
  LoopType loop = LoopType::None;
  std::string name;
  bool isLocal = false;     // move in the parent's space
  bool moveToPath = true;   // a path starts from the current position
  TweenCallback onStart, onUpdate, onComplete;
  /// Value tweens: called with the current value every update (after onUpdate's name
  /// call, which receives the value as its argument).
  std::function<void(float)> onValue;
};

/// One kind of tween: what it changes on the object, from where to where. The runner
/// owns the clock, the easing, the loops and the callbacks; a tweener only reads its
/// start (when the delay is over) and sets the eased position.
class Tweener {
 public:
  virtual ~Tweener() = default;
  virtual TweenKind kind() const = 0;
  /// Reads where the tween starts from, once its delay is over.
  virtual void Begin(GameObject& go, const TweenParams& p) = 0;
  /// Sets the position `eased` (0 the start, 1 the end; some eases overshoot). A tween
  /// of a value returns true with the value in `value`, for onUpdate and onValue.
  virtual bool Apply(GameObject& go, const TweenParams& p, float eased, float& value) = 0;
};

/// Tweens of position, scale and value (fades and tints are in the render library),
/// stepped on game time in the scheduler's integer ticks, bound to their object.
class TweenRunner {
 public:
  TweenId MoveX(GameObject& go, float x, TweenParams p);
  TweenId MoveY(GameObject& go, float y, TweenParams p);
  TweenId MoveTo(GameObject& go, Vec3 to, TweenParams p);
  /// Along a Catmull-Rom curve through every point.
  TweenId MovePath(GameObject& go, std::vector<Vec3> points, TweenParams p);
  TweenId ScaleTo(GameObject& go, Vec3 to, TweenParams p);
  TweenId ValueTo(GameObject& go, float from, float to, TweenParams p);
  /// Any kind of tween on `go`.
  TweenId Add(GameObject& go, std::unique_ptr<Tweener> tweener, TweenParams p);

  void Stop(TweenId id);
  void Stop(const GameObject& go);
  void Stop(const GameObject& go, TweenKind kind);
  void StopByName(std::string_view name);
  void StopByName(const GameObject& go, std::string_view name);
  void StopAll();
  int Count(const GameObject& go) const;
  std::size_t size() const { return tweens_.size(); }

  /// Advances every tween by `ticks` of game time (Time::kTicksPerSecond a second).
  void Run(std::int64_t ticks);

  /// Point on a Catmull-Rom curve through `pts` at t in [0, 1] (uniform per segment).
  static Vec3 CatmullRom(const std::vector<Vec3>& pts, float t);

 private:
  struct Tween {
    TweenId id = 0;
    std::unique_ptr<Tweener> tweener;
    Handle<GameObject> target;
    const GameObject* targetRaw = nullptr;  // for matching only, never dereferenced
    TweenParams p;
    std::int64_t durationTicks = 0;  // the first whole tick at or after its end
    double exactTicks = 0;
    std::int64_t delayLeftTicks = 0;
    std::int64_t elapsedTicks = 0;
    bool started = false;
    bool forward = true;
  };
  void Call(const TweenCallback& cb, GameObject& go, const Arg* extra = nullptr);

  SafeList<Tween> tweens_;
  TweenId nextId_ = 1;
};

}  // namespace engine
