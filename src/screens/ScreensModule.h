#pragma once

namespace eng {
class Engine;
}

// The screens' components, the long-lived screen services (text tables, back key, keyboard focus)
// and the scenes "Splash" and "Menu1".
void RegisterScreensComponents();
void InstallScreens(eng::Engine& engine);
