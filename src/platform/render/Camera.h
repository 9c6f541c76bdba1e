#pragma once
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"
#include "platform/render/Affine.h"
#include "platform/render/Renderer.h"

namespace eng {

class Sprite;

// An orthographic 2-D camera at its object's position (and rotation). orthographicSize is half the
// visible height in world units; the width follows from the output's aspect. Behind everything it
// shows its background colour and, when set, a picture stretched over the view.
class Camera : public Component {
 public:
  // The first active camera tagged "MainCamera", else the first active camera; null when none.
  static Camera* Main();
  // The game's output in pixels (the renderer's logical size; 1280x720 without a render system).
  static Vec2 OutputSize();

  float orthographicSize = 5;
  Color backgroundColor = Color::Hex(0x314D79);
  const Sprite* backgroundSprite = nullptr;
  std::shared_ptr<Texture> backgroundTexture;

  float aspect() const;
  float PixelsPerUnit() const;
  // World units across and up the view.
  Vec2 ViewSize() const;
  Affine WorldToScreenMatrix() const;
  // Screen pixels are from the output's top-left, y down; world y points up.
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;

  void DrawBackground(Renderer& renderer) const;
  // Fields: "orthographicSize", "backgroundColor", "backgroundSprite" ("atlas/sprite").
  void Load(FieldReader& fields) override;
};

}  // namespace eng
