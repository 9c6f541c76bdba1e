/*
 * Folds the step count and then the state of each active object into one running 64-bit hash, so
 * both the values and the order in which they are fed decide the result.
 */
#include "platform/physics/StateHash.h"

#include <cstring>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

namespace {

// FNV-1a, 64 bits.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  // Takes the bytes as they lie in memory, so the result also depends on the machine's byte order.
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void Text(std::string_view s) { Bytes(s.data(), s.size()); }
  void Number(float f) {
    // The two zeros compare equal but differ in their sign bit, which would otherwise change the
    // hash.
    if (f == 0) f = 0;  // -0 and +0 are the same pose
    Bytes(&f, sizeof f);
  }
  void Point(Vec2 v) {
    Number(v.x);
    Number(v.y);
  }
};

}  // namespace

uint64_t StateHash(const Engine& engine) {
  Hasher hash;
  long long steps = engine.time.stepCount;
  hash.Bytes(&steps, sizeof steps);
  for (const auto& o : engine.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    const Transform& t = o->transform();
    hash.Text(o->name());
    hash.Point(t.Position());
    hash.Number(t.Rotation());
    hash.Point(t.localScale());
    if (const Rigidbody* rb = o->GetComponent<Rigidbody>()) {
      hash.Point(rb->velocity());
      hash.Number(rb->angularVelocity());
    }
  }
  return hash.h;
}

}  // namespace eng
