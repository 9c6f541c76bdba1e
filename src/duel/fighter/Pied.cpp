/*
 * Turns foot contacts into lift for the fighter's torso and a ground timer for its steering.
 * Touching a surface tagged sol or rebond starts the lift, which OnStep applies until a contact
 * ends or the step limit passes.
 */
#include "duel/fighter/Pied.h"

#include "duel/fighter/PlayerDirection.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr int kGroundTimer = 100;
constexpr int kMaxLiftSteps = 100;
constexpr float kBounceLift = 25;
}  // namespace

void Pied::Load(eng::FieldReader& f) {
  f.ReadComponent("rg", rg);
  f.ReadComponent("rgPied", rgPied);
  f.Read("jump", jump);
  f.Read("puissanceJump", puissanceJump);
  f.ReadComponent("DirectionJoueur", DirectionJoueur);
}

void Pied::OnContactEnter(const eng::Collision& hit) {
  if (!hit.other) return;
  bool ground = hit.other->CompareTag("sol");
  bool bouncy = hit.other->CompareTag("rebond");
  if (!ground && !bouncy) return;
  TimeControll = 0;
  // With puissanceJump at 4 the ground lifts at 9.5 units per second, against 25 from a bouncy
  // surface.
  jump.y = ground ? puissanceJump + 5.5f : kBounceLift;
  haut = true;
  if (DirectionJoueur) DirectionJoueur->ColTime = kGroundTimer;
}

void Pied::OnContactExit(const eng::Collision& hit) {
  // Ending contact with anything, tagged or not, stops the lift; only the two surface tags refresh
  // the timer.
  haut = false;
  if (hit.other && (hit.other->CompareTag("sol") || hit.other->CompareTag("rebond")) && DirectionJoueur)
    DirectionJoueur->ColTime = kGroundTimer;
}

void Pied::OnStep() {
  if (!haut) return;
  if (rg) rg->MovePosition(rg->position() + jump * engine().time.stepDeltaTime);
  TimeControll += 1;
  // A foot resting on the ground lifts for a while only, so a fighter stuck on a ledge sinks back.
  if (TimeControll > kMaxLiftSteps) haut = false;
}
