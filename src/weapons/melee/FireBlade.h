#pragma once
#include "weapons/melee/Hammer.h"

// The fire blade held in the main hand: it swings and spins like the hammer, with its own look.
class FireBlade : public Hammer {};
