#pragma once

// Registers the arena object and hazard components with the content registry; called once at start-up.
void RegisterArenaComponents();
