#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/MethodArgs.h"

namespace engine {

class GameObject;
class Renderer;

enum class LoopType { None, Loop, PingPong };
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

/// Tweens of position, colour and value, stepped on game time, bound to their object.
class TweenRunner {
 public:
  TweenId MoveX(GameObject& go, float x, TweenParams p);
  TweenId MoveY(GameObject& go, float y, TweenParams p);
  TweenId MoveTo(GameObject& go, Vec3 to, TweenParams p);
  /// Along a Catmull-Rom curve through every point.
  TweenId MovePath(GameObject& go, std::vector<Vec3> points, TweenParams p);
  TweenId ScaleTo(GameObject& go, Vec3 to, TweenParams p);
  /// Alpha of every renderer of the object and its children.
  TweenId FadeTo(GameObject& go, float alpha, TweenParams p);
  /// Colour (with alpha) of every renderer of the object and its children.
  TweenId ColorTo(GameObject& go, Color to, TweenParams p);
  TweenId ValueTo(GameObject& go, float from, float to, TweenParams p);

  void Stop(TweenId id);
  void Stop(const GameObject& go);
  void Stop(const GameObject& go, TweenKind kind);
  void StopByName(std::string_view name);
  void StopByName(const GameObject& go, std::string_view name);
  void StopAll();
  int Count(const GameObject& go) const;
  std::size_t size() const { return tweens_.size(); }

  /// Advances every tween by `dt` game seconds.
  void Run(float dt);

  /// Point on a Catmull-Rom curve through `pts` at t in [0, 1] (uniform per segment).
  static Vec3 CatmullRom(const std::vector<Vec3>& pts, float t);

 private:
  struct Tween {
    TweenId id = 0;
    TweenKind kind = TweenKind::MoveX;
    Handle<GameObject> target;
    const GameObject* targetRaw = nullptr;  // for matching only, never dereferenced
    TweenParams p;
    Vec3 from3, to3;
    float fromF = 0, toF = 0;
    Color toColor;
    std::vector<Vec3> path;
    std::vector<Handle<Renderer>> renderers;
    std::vector<Color> fromColors;
    double elapsed = 0;  // double: sixty frames of 1/60 must add up to exactly one second
    double delayLeft = 0;
    bool started = false;
    bool forward = true;
    bool dead = false;
  };
  TweenId Add(GameObject& go, TweenKind kind, TweenParams p, Tween t);
  void Begin(Tween& t, GameObject& go);
  void Apply(Tween& t, GameObject& go, float eased);
  void Call(const TweenCallback& cb, GameObject& go, const Arg* extra = nullptr);
  void Compact();

  std::deque<Tween> tweens_;
  TweenId nextId_ = 1;
  int running_ = 0;
  bool hasDead_ = false;
};

}  // namespace engine
