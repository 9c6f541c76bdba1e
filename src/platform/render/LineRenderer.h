#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"
#include "platform/render/Drawable.h"

namespace eng {

// A line through points in world space (or the object's local space), its width and colour changing
// from start to end, or along colors when that is set (evenly spaced along the line's length).
// Widths are in world units.
class LineRenderer : public Component, public WorldDrawable {
 public:
  std::vector<Vec2> positions;
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor;
  Color endColor;
  std::vector<Color> colors;
  bool loop = false;
  bool roundCorners = false;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count) { positions.resize(static_cast<size_t>(count < 0 ? 0 : count)); }
  // Indices outside the line are ignored.
  void SetPosition(int index, Vec2 position);
  Vec2 GetPosition(int index) const;
  void SetWidth(float width) { startWidth = endWidth = width; }

  void DrawWorld(Renderer& renderer, const Camera& camera) override;
  // Fields: "positions", "useWorldSpace", "width" (both ends), "startWidth", "endWidth", "startColor",
  // "endColor", "colors", "loop", "roundCorners", "sortingLayer", "sortingOrder".
  void Load(FieldReader& fields) override;

 private:
  Color ColorAt(float t) const;
};

}  // namespace eng
