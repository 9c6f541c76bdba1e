#include "app/DemoScene.h"

#include "platform/core/Engine.h"

namespace skirmora {

void RegisterDemoScene(eng::Engine& engine) {
  engine.RegisterScene("demo", [] {});
}

}  // namespace skirmora
