#pragma once
#include <limits>

// Counters read from stored data may already sit at the top of the range; they stop there.
inline void CountUp(int& counter) {
  if (counter < std::numeric_limits<int>::max()) ++counter;
}
