#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace eng {
class GameObject;
class LineRenderer;
}  // namespace eng

// A parallax layer: each step it moves by the camera's last move times -`Speed` x 0.02, so with a
// negative `Speed` it trails the camera and seems far away (-50 keeps it fixed on screen), with a
// positive one it sweeps past like a near layer. With `AdaptColor` it takes, 0.04 s after it is
// made, the colour of the round's backdrop line (its start colour, keeping the layer's own
// transparency), so distant scenery fades into the backdrop of each arena.
class Parralax : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Camera;        // the scene object "Main Camera"
  eng::Ref<eng::LineRenderer> Background;  // the line whose start colour is taken
  std::string backgroundName;              // the scene object carrying that line (content: "Background")
  eng::Vec2 ActualCamPos, PastCamPos;
  float Speed = 0;
  bool AdaptColor = false;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

 private:
  void TakeBackgroundColour();
};
