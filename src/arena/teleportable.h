#pragma once
#include "platform/core/Component.h"

// Marks a body that electric effects leave alone and that portals may carry.
class teleportable : public eng::Component {};
