#include "platform/core/BlockPool.h"

namespace eng {

namespace {

constexpr std::size_t kPoolGrain = 16;  // blocks come in steps of 16 bytes, the heap's own alignment
constexpr std::size_t kPoolClasses = BlockPool::kMaxBlock / kPoolGrain;

struct PoolFreeBlock {
  PoolFreeBlock* next;
};

// Made once and never destroyed: tokens and objects held by statics may be given back after every
// other static is gone.
PoolFreeBlock** PoolLists() {
  static PoolFreeBlock** lists = new PoolFreeBlock*[kPoolClasses]();
  return lists;
}

std::size_t PoolClassOf(std::size_t size) {
  return size == 0 ? 0 : (size - 1) / kPoolGrain;
}

}  // namespace

// Under the address sanitizer every block comes from the heap, so it still sees use after free.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolBypass = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolBypass = true;
#else
constexpr bool kPoolBypass = false;
#endif
#else
constexpr bool kPoolBypass = false;
#endif

bool BlockPool::HeapOnly() {
  return kPoolBypass;
}

void* BlockPool::Allocate(std::size_t size) {
  if (kPoolBypass || size > kMaxBlock) return ::operator new(size);
  PoolFreeBlock*& head = PoolLists()[PoolClassOf(size)];
  if (PoolFreeBlock* b = head) {
    head = b->next;
    return b;
  }
  return ::operator new((PoolClassOf(size) + 1) * kPoolGrain);
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (kPoolBypass || size > kMaxBlock) {
    ::operator delete(block);
    return;
  }
  PoolFreeBlock*& head = PoolLists()[PoolClassOf(size)];
  head = new (block) PoolFreeBlock{head};
}

}  // namespace eng
