#pragma once
#include "platform/render/RenderSystem.h"

namespace eng {

class Engine;

// Adds Camera, SpriteRenderer, LineRenderer, ParticleSystem and WorldText to the component registry.
void RegisterRenderComponents();
// Adds the render system: a window, or headless drawing into memory for screenshots.
RenderSystem* InstallRender(Engine& engine, const RenderOptions& options);

}  // namespace eng
