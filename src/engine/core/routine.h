#pragma once

#include <exception>
#include <string>
#include <utility>

#include "engine/core/coroutine_support.h"

namespace furrow {

class Behaviour;

// What a suspended routine waits for before its next step.
struct RoutineWait {
  enum class Kind { NextFrame, GameSeconds, RealSeconds };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
};

// A resumable timed routine (a C++20 coroutine). Start it with Behaviour::StartCoroutine;
// inside, `co_await WaitForSeconds{s}`, `WaitForSecondsRealtime{s}` or `NextFrame{}`.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr exception;
    // Set by the runner: kept here, beside the frame a step touches anyway, so that the
    // runner's own list holds only what it reads each frame.
    Behaviour* owner = nullptr;
    const std::string* name = nullptr;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace routine_detail {
template <RoutineWait::Kind K>
struct Await {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = {K, seconds}; }
  void await_resume() const noexcept {}
};
}  // namespace routine_detail

// Waits this many seconds of game time (scaled by the time scale).
struct WaitForSeconds : routine_detail::Await<RoutineWait::Kind::GameSeconds> {
  explicit WaitForSeconds(double s) { seconds = s; }
};
// Waits this many seconds of real time (not scaled).
struct WaitForSecondsRealtime : routine_detail::Await<RoutineWait::Kind::RealSeconds> {
  explicit WaitForSecondsRealtime(double s) { seconds = s; }
};
// Waits until the next frame.
struct NextFrame : routine_detail::Await<RoutineWait::Kind::NextFrame> {};

}  // namespace furrow
