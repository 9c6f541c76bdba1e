#pragma once
#include "duel/controls/Joystick.h"

// The stick on the right half of the screen.
class RightJoystick : public Joystick {};
