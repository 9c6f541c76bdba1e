#include "platform/render/FrameLimiter.h"

#include <algorithm>
#include <thread>

namespace eng {

FrameLimiter::FrameLimiter(int targetFps)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(targetFps, 1)))),
      next_(Clock::now() + period_),
      last_(Clock::now()) {}

double FrameLimiter::Wait() {
  std::this_thread::sleep_until(next_);
  Clock::time_point now = Clock::now();
  // After a stall (a dragged window, a debugger) start afresh instead of racing to catch up.
  next_ = now - next_ > period_ ? now + period_ : next_ + period_;
  double delta = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return delta;
}

}  // namespace eng
