#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/BlockPool.h"

namespace eng {

// A deferred routine: a coroutine that co_awaits WaitSeconds, WaitRealSeconds, NextFrame,
// NextStep or WaitUntil. Started with Component::StartRoutine, it runs at once up to its first wait.
class Routine {
 public:
  enum class Wait { None, Scaled, Real, Frame, Step, Until };

  struct promise_type {
    Wait wait = Wait::None;
    double until = 0;    // time for Scaled/Real waits
    long long mark = 0;  // frame or step count at which the wait began
    std::function<bool()> condition;
    std::exception_ptr error;

    // Frames come from the block pool: a routine started mid-fight (a poison's ticks) takes the
    // room an earlier one gave back instead of reaching the heap.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Free(frame, size); }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
// Records what the routine waits for; the engine resumes it when that is due.
void BeginWait(Routine::promise_type& p, Routine::Wait kind, double seconds);
}  // namespace detail

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), Routine::Wait::Scaled, seconds); }
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), Routine::Wait::Real, seconds); }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), Routine::Wait::Frame, 0); }
  void await_resume() const noexcept {}
};

struct NextStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), Routine::Wait::Step, 0); }
  void await_resume() const noexcept {}
};

// Checked once a frame.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const {
    h.promise().condition = condition;
    detail::BeginWait(h.promise(), Routine::Wait::Until, 0);
  }
  void await_resume() const noexcept {}
};

}  // namespace eng
