#pragma once

namespace eng {
class Engine;
}

namespace skirmora {

// A headless demo shown until the game's own scenes exist: boxes fall onto a floor, and what
// happened is printed.
void RegisterDemoScene(eng::Engine& engine);

}  // namespace skirmora
