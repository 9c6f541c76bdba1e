/*
 * Drives the match view from the positions of one or two tracked bodies. Each frame OnFrame takes
 * a framing from the GameManager flags, moves part of the way towards an aim point, and with two
 * bodies also derives the view size from their distance and scales the backdrop to suit.
 * ZoomCamera hands position and size over to the ZoomTo routine; zooming_ then keeps OnFrame out,
 * and nothing here clears it again. OnCreated has to see the loaded tailleCamera, because the
 * backdrop ratio is measured against that start size.
 */
#include "duel/match/cameraDualJoystick.h"

#include <algorithm>

#include "duel/match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "session/Manager.h"

// The divisor sets how strongly distance zooms the view. At d = 26.9, ten over the base distance,
// the sizes are 12.69 for two-player survival, 13.69 against the computer and 14.19 for two
// players. Below 16.9 the view shrinks under 11.69, and two-player survival alone has a floor.
float cameraDualJoystick::ViewSize(Framing framing, float d, float twoPlayerFocusValue) {
  switch (framing) {
    case Framing::SurvivalTwoPlayers:
      return std::max(kBaseSize + (d - kBaseDistance) / 10, twoPlayerFocusValue);
    case Framing::VersusComputer:
      return kBaseSize + (d - kBaseDistance) / 5;
    case Framing::TwoPlayers:
      return kBaseSize + (d - kBaseDistance) / 4;
    case Framing::SurvivalOnePlayer:
      break;
  }
  return kBaseSize;
}

void cameraDualJoystick::Load(eng::FieldReader& fields) {
  fields.ReadComponent("cam", cam);
  fields.ReadObject("Joueur", Joueur);
  fields.ReadObject("Joueur2", Joueur2);
  fields.Read("delay", delay);
  fields.Read("tailleCamera", tailleCamera);
  fields.Read("TwoPlayerFocusValue", TwoPlayerFocusValue);
  fields.ReadObject("BG", BG);
  fields.Read("listBG", listBG);
  fields.Read("zoomOthor", zoomOthor);
  fields.Read("timeZoom", timeZoom);
  fields.ReadObject("player", player);
  fields.ReadObject("enemy", enemy);
  fields.Read("xMofify", xMofify);
  fields.Read("yMofify", yMofify);
}

void cameraDualJoystick::OnCreated() {
  if (!cam) cam = gameObject().GetComponent<eng::Camera>();
  if (cam) cam->orthographicSize = tailleCamera;
  if (BG) {
    float width = BG->transform().localScale().x;
    // OnFrame divides by this ratio to get the backdrop scale back: start size 12 over width 3
    // gives 4, so a view size of 16 scales the backdrop to 4. A zero width falls back to 1 to
    // avoid the division.
    ratioBG = width != 0 ? tailleCamera / width : 1;
  }
}

cameraDualJoystick::Framing cameraDualJoystick::CurrentFraming() const {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return Framing::VersusComputer;
  if (gm->Survival) return gm->TwoPlayerSurvival ? Framing::SurvivalTwoPlayers : Framing::SurvivalOnePlayer;
  return gm->OnePlayer ? Framing::VersusComputer : Framing::TwoPlayers;
}

void cameraDualJoystick::OnFrame() {
  if (zooming_ || !Joueur) return;
  if (Manager::HasInstance() && Manager::Instance()->gameState == GameState::EndGame) return;
  float dt = engine().time.deltaTime;
  eng::Vec2 here = transform().Position();
  eng::Vec2 p1 = Joueur->transform().Position();
  Framing framing = CurrentFraming();
  // A missing second body also takes this branch, whatever the framing, and leaves view size and
  // backdrop as they are.
  if (framing == Framing::SurvivalOnePlayer || !Joueur2) {
    xpos = (delay + p1.x - here.x) * 3;
    ypos = (p1.y - here.y) * 3;
    // The speed is proportional to the gap, so a frame of 0.02 s closes 6% of it and the motion
    // eases out, resting delay units to the side of the body.
    transform().SetPosition(here + eng::Vec2{xpos, ypos} * dt);
    Zoom = transform().Position() - p1;
    return;
  }
  eng::Vec2 p2 = Joueur2->transform().Position();
  // Against the computer the aim leans to player 1: bodies at x = 0 and x = 12 give 2, where the
  // plain midpoint gives 6.
  eng::Vec2 aim = framing == Framing::VersusComputer ? (p1 * 5 + p2) / 6 : (p1 + p2) / 2;
  float gainX = framing == Framing::SurvivalTwoPlayers ? 10 : 3;
  xpos = (delay + aim.x - here.x) * gainX;
  ypos = (aim.y - here.y) * 3;
  transform().SetPosition(here + eng::Vec2{xpos, ypos} * dt);
  tailleCamera = ViewSize(framing, eng::Vec2::Distance(p1, p2), TwoPlayerFocusValue);
  if (cam) cam->orthographicSize = tailleCamera;
  if (BG) BG->transform().SetLocalScale({tailleCamera / ratioBG, tailleCamera / ratioBG});
}

void cameraDualJoystick::ChangeBG(int number) {
  if (!BG) return;
  if (number < 0 || number >= static_cast<int>(listBG.size())) {
    eng::Log::Error("cameraDualJoystick: no backdrop number {} (there are {})", number, listBG.size());
    return;
  }
  BG->SetActive(true);
  if (auto* sprite = BG->GetComponent<eng::SpriteRenderer>()) sprite->sprite = eng::Atlas::Lookup(listBG[number]);
}

void cameraDualJoystick::HideBG() {
  if (BG) BG->SetActive(false);
}

void cameraDualJoystick::ZoomCamera(bool isPlayerWin) {
  bool survival = GameManager::instance && GameManager::instance->Survival;
  // In survival the shot goes to player even when isPlayerWin is false.
  eng::GameObject* winner = (survival || isPlayerWin) ? player.get() : enemy.get();
  if (!winner) return;
  StartRoutine(ZoomTo(winner));
}

eng::Routine cameraDualJoystick::ZoomTo(eng::GameObject* winner) {
  zooming_ = true;
  // The routine spans many frames, so the object may be destroyed meanwhile; the raw pointer is
  // used only before the first wait and this handle is tested after the loop.
  eng::Ref<eng::GameObject> target = winner;
  float startSize = tailleCamera;
  eng::Vec2 startPos = transform().Position();
  eng::Vec2 end = winner->transform().Position() + eng::Vec2{xMofify, yMofify};
  for (float t = 0; t < timeZoom;) {
    co_await eng::NextFrame{};
    t += engine().time.deltaTime;
    // The last frame usually overshoots timeZoom, and the clamp makes it land exactly on the end
    // values. Halfway through, k = 0.5 and e = 0.25, so a size going from 10 to 6 stands at 9.
    float k = eng::Clamp01(timeZoom > 0 ? t / timeZoom : 1);
    float e = k * k;  // quadratic in
    tailleCamera = eng::Lerp(startSize, zoomOthor, e);
    if (cam) cam->orthographicSize = tailleCamera;
    transform().SetPosition(eng::Vec2::Lerp(startPos, end, e));
  }
  if (target) {
    // The flight heads for the spot where the winner stood at its start, so this last step
    // corrects for any movement since.
    transform().SetPosition(target->transform().Position() + eng::Vec2{xMofify, yMofify});
  }
}
