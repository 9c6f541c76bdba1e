#pragma once
#include "duel/controls/Joystick.h"

// The stick on the left half of the screen.
class LeftJoystick : public Joystick {};
