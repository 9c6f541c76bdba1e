#pragma once

namespace eng {

class Engine;
class Input;

// Adds the input system; headless it reads only injected events and touches no device.
Input* InstallInput(Engine& engine, bool headless);

}  // namespace eng
