#pragma once

namespace eng {
class Engine;

// Adds the HTTP client to the engine's systems.
void InstallNet(Engine& engine);
}  // namespace eng
