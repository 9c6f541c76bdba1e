/*
 * Finds the camera to draw through and converts between world units and output pixels. The scale
 * comes from the output height and orthographicSize, and both point conversions go through one
 * matrix, so they stay inverses of each other. No result is kept here: each call works from the
 * current transform and output size.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/render/Atlas.h"
#include "platform/render/RenderSystem.h"

namespace eng {

Camera* Camera::Main() {
  if (!Engine::Exists()) return nullptr;
  // Asked every frame: a walk over the objects, without the lists FindObjectsOfType would make.
  Camera* first = nullptr;
  for (const auto& o : Engine::Get().objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    Camera* c = o->GetComponent<Camera>();
    if (!c || !c->enabled()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    // Only the fallback: the walk goes on, as a tagged camera may come later.
    if (!first) first = c;
  }
  return first;
}

Vec2 Camera::OutputSize() {
  if (RenderSystem* r = RenderSystem::Get()) return r->outputSize();
  return {1280, 720};
}

float Camera::aspect() const {
  Vec2 out = OutputSize();
  return out.y > 0 ? out.x / out.y : 16.0f / 9.0f;
}

float Camera::PixelsPerUnit() const {
  return orthographicSize > 0 ? OutputSize().y / (2 * orthographicSize) : 0;
}

Vec2 Camera::ViewSize() const {
  return {2 * orthographicSize * aspect(), 2 * orthographicSize};
}

Affine Camera::WorldToScreenMatrix() const {
  Vec2 out = OutputSize();
  float ppu = PixelsPerUnit();
  // Applied right to left: the camera's position moves to the origin, its rotation is undone,
  // units become pixels with y flipped, and the origin lands at the output's centre. At 1280x720
  // with orthographicSize 5 the scale is 72, so a point one unit above an unrotated camera lands
  // at (640, 288).
  return Affine::Translate(out / 2) * Affine::Scale({ppu, -ppu}) * Affine::Rotate(-transform().Rotation()) *
         Affine::Translate(-transform().Position());
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
  return WorldToScreenMatrix().Apply(world);
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
  return WorldToScreenMatrix().Inverse().Apply(screen);
}

void Camera::DrawBackground(Renderer& renderer) const {
  Vec2 out = renderer.OutputSize();
  if (backgroundTexture) {
    const Vertex v[4] = {
        {{0, 0}, {}, {0, 0}}, {{out.x, 0}, {}, {1, 0}}, {{out.x, out.y}, {}, {1, 1}}, {{0, out.y}, {}, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    renderer.Triangles(v, idx, backgroundTexture.get());
  }
  if (backgroundSprite) backgroundSprite->DrawInRect(renderer, {0, 0, out.x, out.y}, {1, 1, 1, 1});
}

void Camera::Load(FieldReader& fields) {
  fields.Read("orthographicSize", orthographicSize);
  fields.Read("backgroundColor", backgroundColor);
  Atlas::ReadField(fields, "backgroundSprite", backgroundSprite);
}

}  // namespace eng
