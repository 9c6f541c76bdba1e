/*
 * Puts counting versions of the global allocation operators and of Box2D's allocator pair over
 * malloc and free. Nothing here resets the counters, so a caller takes the difference of two
 * readings.
 */
#include "AllocationCounter.h"

#include <box2d/box2d.h>

#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {
long long heapAllocations = 0;
long long box2dAllocations = 0;
}  // namespace bench

void* operator new(std::size_t size) {
  ++bench::heapAllocations;
  // malloc(0) may return null, which would be mistaken for exhausted memory, so a zero size asks
  // for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  // Forwarding keeps the count at one per array.
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++bench::heapAllocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

void* b2Alloc_Default(int32 size) {
  ++bench::box2dAllocations;
  return std::malloc(size);
}
void b2Free_Default(void* mem) {
  std::free(mem);
}
