#pragma once
#include <cstdint>

namespace eng {

class Engine;

// A fingerprint of the running world: the steps run and, for every active object in creation
// order, its name, pose, scale and body velocities, to the bit. Two runs that agree on it agree on
// everything a player can see.
uint64_t StateHash(const Engine& engine);

}  // namespace eng
