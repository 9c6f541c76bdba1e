#pragma once

// Counted by AllocationCounter.cpp, which every benchmark links: it replaces the global operator new
// and Box2D's allocator (the Debian Box2D calls b2Alloc_Default through the PLT, so the executable's
// definition wins).
namespace bench {
extern long long heapAllocations;   // operator new, everywhere
extern long long box2dAllocations;  // Box2D's own pools
inline long long AllAllocations() {
  return heapAllocations + box2dAllocations;
}
}  // namespace bench
