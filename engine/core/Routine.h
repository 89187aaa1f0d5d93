#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct Time;

/// What a suspended routine waits for.
struct RoutineWait {
  const Time* clock = nullptr;  // the clocks the wait is measured on
  enum class Kind { None, GameTicks, RealSeconds, Frame, Until } kind = Kind::None;
  std::int64_t dueTick = 0;
  double dueReal = 0;
  std::int64_t frame = 0;
  std::function<bool()> until;
  std::coroutine_handle<> resume;  // the innermost suspended coroutine
};

/// A timed routine: a C++20 coroutine started with Component::StartRoutine. It runs at
/// once up to its first wait, then resumes in the routine phase of the frame loop.
/// Bodies take parameters by value and capture nothing by reference: the routine may
/// outlive the caller's frame. A routine may co_await another routine.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait* wait = nullptr;              // shared with the runner (and nested routines)
    std::coroutine_handle<> continuation;     // the routine awaiting this one, if nested
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto cont = h.promise().continuation;
        return cont ? cont : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle handle() const { return h_; }
  Handle release() { return std::exchange(h_, {}); }

  // Awaiting a routine runs it nested: the caller resumes when it ends.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept {
    h_.promise().wait = caller.promise().wait;
    h_.promise().continuation = caller;
    return h_;
  }
  void await_resume() noexcept {}

 private:
  Handle h_;
};

namespace detail {
template <class F>
struct WaitAwaiter {
  F set;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    RoutineWait* w = h.promise().wait;
    set(*w);
    w->resume = h;
  }
  void await_resume() noexcept {}
};
struct GameSecondsSetter { double seconds; void operator()(RoutineWait& w) const; };
struct RealSecondsSetter { double seconds; void operator()(RoutineWait& w) const; };
struct FrameSetter { void operator()(RoutineWait& w) const; };
struct UntilSetter { std::function<bool()> pred; void operator()(RoutineWait& w) const; };
}  // namespace detail

/// Waits `seconds` of game time (stops while the time scale is 0).
inline detail::WaitAwaiter<detail::GameSecondsSetter> WaitSeconds(double seconds) { return {{seconds}}; }
/// Waits `seconds` of real time (goes on while the time scale is 0).
inline detail::WaitAwaiter<detail::RealSecondsSetter> WaitRealSeconds(double seconds) { return {{seconds}}; }
/// Resumes in the next frame's routine phase.
inline detail::WaitAwaiter<detail::FrameSetter> NextFrame() { return {{}}; }
/// Resumes in the first routine phase in which `pred` is true (e.g. an HTTP request is done).
/// Name a capturing lambda before awaiting: g++ 12 destroys a capturing lambda temporary
/// written inside the co_await expression twice.
inline detail::WaitAwaiter<detail::UntilSetter> WaitUntil(std::function<bool()> pred) { return {{std::move(pred)}}; }

}  // namespace engine
