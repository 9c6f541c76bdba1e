/*
 * Checks how the duel camera picks its view size from the distance between the fighters, first as
 * plain arithmetic through ViewSize and then in a running round. The scene tests move a fighter's
 * body, run frames and read the camera back. Following depends on the game state: once the round
 * is over the camera holds still until ZoomCamera is called.
 */
#include "MatchFixture.h"
#include "duel/match/cameraDualJoystick.h"
#include "platform/render/Camera.h"

namespace {

using Framing = cameraDualJoystick::Framing;

TEST(CameraFraming, BaseSizeAtBaseDistanceAndZoomByMode) {
  struct Case {
    Framing framing;
    float d, size;
  };
  // The base is 11.69 at 16.9 units. Ten units more add 2 against the computer and 2.5 for two
  // players. Survival adds a tenth: 20 more give 13.69, while distance 0 gives 10.0, raised to
  // 10.5. That floor is survival's alone, as 9.19 shows.
  const Case cases[] = {
      {Framing::VersusComputer, 16.9f, 11.69f},
      {Framing::TwoPlayers, 16.9f, 11.69f},
      {Framing::SurvivalTwoPlayers, 16.9f, 11.69f},
      {Framing::VersusComputer, 26.9f, 13.69f},  // a fifth of the extra distance
      {Framing::TwoPlayers, 26.9f, 14.19f},      // a quarter
      {Framing::TwoPlayers, 6.9f, 9.19f},        // closer zooms in
      {Framing::SurvivalTwoPlayers, 36.9f, 13.69f},
      {Framing::SurvivalTwoPlayers, 0, 10.5f},  // never below the focus value
  };
  for (const Case& c : cases)
    EXPECT_NEAR(cameraDualJoystick::ViewSize(c.framing, c.d, 10.5f), c.size, 1e-4) << int(c.framing) << " " << c.d;
}

class CameraScene : public MatchScene {
 protected:
  cameraDualJoystick* Cam() const { return engine.FindObjectOfType<cameraDualJoystick>(); }
};

// The fighters start 16.9 units apart, so a round opens at the base size.
TEST_F(CameraScene, RoundStartsAtTheBaseSizeAndBackdropFillsTheView) {
  Round(0);
  engine.RunFrames(1);
  cameraDualJoystick* cam = Cam();
  ASSERT_TRUE(cam && cam->cam);
  EXPECT_NEAR(cam->cam->orthographicSize, 11.69f, 0.01f);
  eng::Vec2 bgScale = cam->BG->transform().localScale();
  EXPECT_NEAR(bgScale.x, 1, 0.01f);
  // Two players a little further apart: a quarter of the extra distance.
  gm->OnePlayer = false;
  engine.Find("Corps d")->GetComponent<eng::Rigidbody>()->SetPosition({12.45f, 3.2f});
  engine.RunFrames(1);
  // Measured after the frame, because the bodies may move during it.
  float d =
      eng::Vec2::Distance(engine.Find("Corps")->transform().Position(), engine.Find("Corps d")->transform().Position());
  EXPECT_NEAR(cam->cam->orthographicSize, 11.69f + (d - 16.9f) / 4, 0.05f);
  EXPECT_NEAR(cam->BG->transform().localScale().x, cam->cam->orthographicSize / cam->ratioBG, 1e-4);
}

TEST_F(CameraScene, StopsFollowingOnceTheRoundIsOver) {
  StartPlay(Round(0));
  manager->gameState = GameState::EndGame;
  cameraDualJoystick* cam = Cam();
  eng::Vec2 here = cam->transform().Position();
  float size = cam->cam->orthographicSize;
  // A camera still following would have to react to this jump, so the exact comparisons below mean
  // something.
  engine.Find("Corps d")->GetComponent<eng::Rigidbody>()->SetPosition({18, 8});
  engine.RunFrames(20);
  EXPECT_EQ(cam->transform().Position(), here);
  EXPECT_EQ(cam->cam->orthographicSize, size);
  // The end-of-match shot flies onto the winner.
  cam->ZoomCamera(false);
  engine.RunSeconds(cam->timeZoom + 0.1);
  // Passing false picks the right-hand fighter, and the camera ends at an offset from its torso.
  eng::Vec2 winner = engine.Find("Corps d")->transform().Position();
  EXPECT_NEAR(cam->cam->orthographicSize, cam->zoomOthor, 1e-3);
  EXPECT_LT(eng::Vec2::Distance(cam->transform().Position(), winner + eng::Vec2{cam->xMofify, cam->yMofify}), 0.5f);
}

}  // namespace
