#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, GameSeconds, RealSeconds, NextFrame, Until };
  Kind kind = Kind::None;
  double until = 0;             // game or real time, by kind
  uint64_t setInFrame = 0;      // a wait is never over in the frame that set it
  std::function<bool()> ready;  // Kind::Until
};

// A resumable routine (C++20 coroutine) owned by one behaviour. Write it as a member function
// returning Routine and start it with Behaviour::startRoutine; it runs to its first wait at once.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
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
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

namespace detail {
double routineGameTime();
double routineRealTime();
uint64_t routineFrame();

struct WaitAwaiter {
  RoutineWait w;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    w.setInFrame = routineFrame();
    h.promise().wait = std::move(w);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// co_await waitSeconds(2): seconds of game time (stands still while the time scale is 0).
inline detail::WaitAwaiter waitSeconds(double s) {
  return {{RoutineWait::Kind::GameSeconds, detail::routineGameTime() + s, 0, {}}};
}
// co_await waitRealSeconds(2): seconds of real (unscaled) time.
inline detail::WaitAwaiter waitRealSeconds(double s) {
  return {{RoutineWait::Kind::RealSeconds, detail::routineRealTime() + s, 0, {}}};
}
// co_await nextFrame(): resumes in the next frame's routine phase.
inline detail::WaitAwaiter nextFrame() { return {{RoutineWait::Kind::NextFrame, 0, 0, {}}}; }
// co_await waitUntil(pred): resumes in the first routine phase (after this frame) where pred holds;
// downloads are awaited this way.
inline detail::WaitAwaiter waitUntil(std::function<bool()> pred) {
  return {{RoutineWait::Kind::Until, 0, 0, std::move(pred)}};
}

}  // namespace engine
