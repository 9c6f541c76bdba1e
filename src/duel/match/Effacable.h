#pragma once
#include "platform/core/Component.h"

// Marks an object the loadout destroys at round start when it is left inactive.
class Effacable : public eng::Component {};
