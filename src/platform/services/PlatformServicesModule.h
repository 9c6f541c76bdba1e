#pragma once

namespace eng {
class Engine;

// Adds the desktop analytics writer, house ads and remote-configuration fetcher to the engine.
// The fetcher uses the HTTP client of InstallNet.
void InstallPlatformServices(Engine& engine);
}  // namespace eng
