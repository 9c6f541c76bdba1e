#pragma once

// Registers the weapon components with the content registry; called once at start-up.
void RegisterWeaponsComponents();
