/*
 * Refills a client's bucket for the time since its last request, then spends one token or refuses,
 * all under one mutex.
 */
#include "RateLimiter.h"

#include <algorithm>

namespace srv {

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (now - lastPrune_ > std::chrono::seconds(60)) Prune(now);
  auto [it, added] = buckets_.try_emplace(address, Bucket{burst_, now});
  Bucket& b = it->second;
  double elapsed = std::chrono::duration<double>(now - b.last).count();
  b.tokens = std::min(burst_, b.tokens + std::max(0.0, elapsed) * perSecond_);
  b.last = now;
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

void RateLimiter::Prune(Clock::time_point now) {
  lastPrune_ = now;
  std::erase_if(buckets_, [&](const auto& entry) {
    double elapsed = std::chrono::duration<double>(now - entry.second.last).count();
    // A refilled bucket equals the one Allow would create, so dropping it changes no answer.
    return entry.second.tokens + elapsed * perSecond_ >= burst_;
  });
}

}  // namespace srv
