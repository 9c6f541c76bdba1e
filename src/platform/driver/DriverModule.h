#pragma once
#include "platform/driver/Driver.h"

namespace eng {

class Engine;

// Adds the driver (install it last, after input and UI). With --script the app then calls
// LoadScript, runs frames as usual and leaves with exitCode().
Driver* InstallDriver(Engine& engine, Driver::Options options);

}  // namespace eng
