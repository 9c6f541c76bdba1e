/*
 * Connects rendering to the engine in two separate steps: one enters the component types in the
 * global registry under their text names, the other adds a RenderSystem to a given engine.
 * InstallRender does not register the components, so a program that needs both calls both.
 */
#include "platform/render/RenderModule.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"

namespace eng {

void RegisterRenderComponents() {
  auto& registry = ComponentRegistry::Global();
  registry.Add<Camera>("Camera");
  registry.Add<SpriteRenderer>("SpriteRenderer");
  registry.Add<LineRenderer>("LineRenderer");
  registry.Add<ParticleSystem>("ParticleSystem");
  registry.Add<WorldText>("WorldText");
}

}  // namespace eng

namespace eng {

RenderSystem* InstallRender(Engine& engine, const RenderOptions& options) {
  return engine.AddSystem<RenderSystem>(options);
}

}  // namespace eng
