#pragma once

// Registers the fighter's components (steering, body parts, sticks, health) with the registry.
void RegisterFighterComponents();
