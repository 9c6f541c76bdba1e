#pragma once
#include <cstdint>

namespace eng {

// Layer masks have one bit per object layer (0..31).
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

constexpr bool InMask(uint32_t mask, int layer) {
  return (mask >> layer) & 1u;
}

}  // namespace eng
