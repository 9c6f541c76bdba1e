#pragma once
#include <cstddef>
#include <memory>
#include <new>

namespace eng {

// Keeps the blocks that objects, components, their life tokens and their lists give back, by size,
// and hands them out again: a round scene torn down and built again takes its memory from what the
// last one returned instead of from the heap. Blocks are never returned to the heap (the pool only
// grows to the largest scene seen). Main thread only, like the engine.
class BlockPool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size) noexcept;
  // True under the address sanitizer, where every block comes from the heap and goes back to it.
  static bool HeapOnly();
  // Larger blocks go straight to the heap.
  static constexpr std::size_t kMaxBlock = 4096;
};

// A standard allocator over the pool, for the lists of objects and for life tokens.
template <typename T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <typename U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return std::allocator<T>().allocate(n);
    return static_cast<T*>(BlockPool::Allocate(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
      std::allocator<T>().deallocate(p, n);
    else
      BlockPool::Free(p, n * sizeof(T));
  }
  template <typename U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

// Class-level allocation through the pool, for the engine's own classes.
#define ENG_POOLED_ALLOCATION                                                                  \
  static void* operator new(std::size_t size) {                                                \
    return ::eng::BlockPool::Allocate(size);                                                   \
  }                                                                                            \
  static void operator delete(void* p, std::size_t size) noexcept {                            \
    ::eng::BlockPool::Free(p, size);                                                           \
  }                                                                                            \
  static void* operator new(std::size_t size, std::align_val_t a) {                            \
    return ::operator new(size, a);                                                            \
  }                                                                                            \
  /* The unsized form: clang without -fsized-deallocation declares no sized aligned delete. */ \
  static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept {             \
    ::operator delete(p, a);                                                                   \
  }

}  // namespace eng
