// Weapon and pet templates come from content files. Whatever a template holds, building it either
// stops with a ContentError or gives a weapon that steps without crashing.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "duel/FighterModule.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/RenderModule.h"
#include "weapons/WeaponsModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    eng::RegisterPhysicsComponents();
    eng::RegisterRenderComponents();
    eng::RegisterAudioComponents();
    RegisterFighterComponents();
    RegisterWeaponsComponents();
    eng::Log::SetMinimumLevel(eng::LogLevel::Error);
    return true;
  }();
  (void)once;
  nlohmann::json tree = nlohmann::json::parse(data, data + size, nullptr, false);
  if (tree.is_discarded()) return 0;
  eng::Engine engine;
  eng::InstallPhysics(engine);
  try {
    eng::Engine::BuildBatch batch(engine);
    eng::ObjectTemplate::Build(tree, "fuzz.json", nullptr);
  } catch (const eng::ContentError&) {
    return 0;
  }
  engine.RunFrames(20);
  return 0;
}
