#pragma once
#include <cstddef>
#include <limits>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/Component.h"

namespace eng {

// dynamic_cast from a component to T for walks that run every frame over every component: each
// component class is cast once, and where its T sits inside it (fixed for a class) is remembered by
// its type, so later look-ups cost a hash instead of a search of the class hierarchy.
template <typename T>
class CastCache {
 public:
  T* Find(Component& c) {
    auto [entry, fresh] = offsets_.try_emplace(&typeid(c), kNotOne);
    if (fresh)
      if (T* t = dynamic_cast<T*>(&c)) entry->second = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(&c);
    return entry->second == kNotOne ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(&c) + entry->second);
  }

 private:
  static constexpr std::ptrdiff_t kNotOne = std::numeric_limits<std::ptrdiff_t>::min();
  std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets_;
};

}  // namespace eng
