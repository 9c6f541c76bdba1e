#pragma once
#include <cstdint>

namespace eng {

// The engine's one random generator (xoshiro128** with splitmix seeding). Our own distributions keep
// a seeded run identical on every platform and standard library.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32();
  // Uniform in [0, 1).
  float Value01();
  // Integer range with exclusive upper bound; returns min when max <= min.
  int Range(int min, int maxExclusive);
  // Real range with both ends included.
  float Range(float min, float max);

 private:
  uint32_t s_[4];
};

}  // namespace eng
