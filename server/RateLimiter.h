#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace srv {

// A token bucket per client address: `perSecond` requests a second on average, bursts up to `burst`.
// Safe to call from the server's worker threads.
class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

  // False when the address has used up its requests for now.
  bool Allow(const std::string& address, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens;
    Clock::time_point last;
  };
  // Forget addresses whose buckets have refilled, so memory stays bounded by recent clients.
  void Prune(Clock::time_point now);

  double perSecond_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point lastPrune_{};
};

}  // namespace srv
