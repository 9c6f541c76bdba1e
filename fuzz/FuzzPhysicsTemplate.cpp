// Object templates come from content files. Whatever physics data a template holds, building it either
// stops with a ContentError or gives a scene that steps without Box2D aborting.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/physics/PhysicsModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    eng::RegisterPhysicsComponents();
    eng::Log::SetMinimumLevel(eng::LogLevel::Error);
    return true;
  }();
  (void)once;
  nlohmann::json tree = nlohmann::json::parse(data, data + size, nullptr, false);
  if (tree.is_discarded()) return 0;
  eng::Engine engine;
  eng::InstallPhysics(engine);
  try {
    eng::ObjectTemplate::Build(tree, "fuzz.json", nullptr);
  } catch (const eng::ContentError&) {
    return 0;
  }
  engine.RunFrames(20);
  return 0;
}
