/*
 * Creates the engine's Input, whose constructor makes it Input::Get()'s answer.
 */
#include "platform/input/InputModule.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace eng {

Input* InstallInput(Engine& engine, bool headless) {
  return engine.AddSystem<Input>(headless);
}

}  // namespace eng
