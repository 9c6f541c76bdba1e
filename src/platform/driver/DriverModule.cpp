/*
 * Registers a Driver with the engine and moves the options into it.
 */
#include "platform/driver/DriverModule.h"

#include "platform/core/Engine.h"

namespace eng {

Driver* InstallDriver(Engine& engine, Driver::Options options) {
  return engine.AddSystem<Driver>(engine, std::move(options));
}

}  // namespace eng
