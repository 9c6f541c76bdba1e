#pragma once
#include <chrono>

namespace eng {

// Holds the windowed loop to its target rate (50 frames per second by default) and measures the
// real time between frames for Engine::Frame.
class FrameLimiter {
 public:
  explicit FrameLimiter(int targetFps = 50);
  // Sleeps out the rest of the frame; returns the real seconds since the previous call.
  double Wait();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration period_;
  Clock::time_point next_;
  Clock::time_point last_;
};

}  // namespace eng
