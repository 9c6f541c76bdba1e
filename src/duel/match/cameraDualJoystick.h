#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vec2.h"

namespace eng {
class Camera;
class FieldReader;
class GameObject;
}  // namespace eng

// The match camera: follows the fighters, zooms out as they move apart, keeps the backdrop filling
// the view, shows the arena's backdrop and at the end of a match flies onto the winner.
class cameraDualJoystick : public eng::Component {
 public:
  enum class Framing { SurvivalOnePlayer, SurvivalTwoPlayers, VersusComputer, TwoPlayers };
  static constexpr float kBaseSize = 11.69f;
  static constexpr float kBaseDistance = 16.9f;
  // View size for two fighters d units apart (not for one-player survival, which keeps its size).
  static float ViewSize(Framing framing, float d, float twoPlayerFocusValue);

  eng::Ref<eng::Camera> cam;
  eng::Ref<eng::GameObject> Joueur, Joueur2;  // the fighters' tracked bodies
  float xpos = 0, ypos = 0;                   // current follow speeds
  float delay = 0;                            // horizontal lead
  float tailleCamera = 11.69f;                // current view size; the scene value is the start size
  float TwoPlayerFocusValue = 9;
  eng::Vec2 Zoom;                   // camera offset from player 1
  eng::Ref<eng::GameObject> BG;     // the backdrop object
  float ratioBG = 1;                // start size / backdrop width scale
  std::vector<std::string> listBG;  // backdrop sprite paths ("atlas/name") by background number
  float zoomOthor = 6;
  float timeZoom = 1.5f;
  eng::Ref<eng::GameObject> player, enemy;
  float xMofify = 0, yMofify = 2;

  void ChangeBG(int number);
  void HideBG();
  // The end-of-match shot onto the winner (player 1 in survival).
  void ZoomCamera(bool isPlayerWin);
  Framing CurrentFraming() const;

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFrame() override;

 private:
  eng::Routine ZoomTo(eng::GameObject* winner);
  bool zooming_ = false;
};
