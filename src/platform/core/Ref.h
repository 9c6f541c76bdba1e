#pragma once
#include <memory>

#include "platform/core/BlockPool.h"

namespace eng {

// Lifetime token held by every object and component; handles watch it.
using LifeToken = std::shared_ptr<const char>;
// From the block pool: every object and component makes one.
inline LifeToken MakeLifeToken() {
  return std::allocate_shared<const char>(PoolAllocator<char>{}, 0);
}

// A handle to an object or component that reads as empty as soon as its target is destroyed.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      ptr_ = target;
      life_ = target->Life();
    }
  }
  template <typename U>
  Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.get() ? other.get()->Life() : nullptr) {}

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const char> life_;
};

}  // namespace eng
