#pragma once
#include "duel/Joystick.h"

// The stick on the left half of the screen.
class LeftJoystick : public Joystick {};
