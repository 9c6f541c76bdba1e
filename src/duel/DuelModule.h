#pragma once

namespace eng {
class Engine;
}

// Registers the fighter's components and the match's own with the component registry.
void RegisterDuelComponents();
// Registers the round scene "GamePlay".
void RegisterDuelScenes(eng::Engine& engine);
