#pragma once

namespace eng {
class Engine;
}

namespace skirmora {

// Installs every platform system, registers every component class and scene. The app, the match
// runner and flow tests all start the game through this, so they run the same game.
void InstallGame(eng::Engine& engine, bool headless);

}  // namespace skirmora
