#include "arena/Parralax.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

void Parralax::Load(eng::FieldReader& f) {
  // Beyond +-500 a camera move of a tenth of a unit throws the layer off screen.
  f.ReadNumber("Speed", Speed, -500, 500);
  f.Read("AdaptColor", AdaptColor);
  // The backdrop line belongs to the round scene, outside the arena: it is named, not a path.
  f.Read("Background", backgroundName);
  if (AdaptColor && backgroundName.empty())
    f.Fail("Background", "the name of the scene's line whose colour the layer takes (AdaptColor is set)");
}

void Parralax::OnCreated() {
  Camera = engine().Find("Main Camera");
  // Starting from where the camera is, not from the origin, keeps the layer where the arena put it
  // instead of throwing it by the camera's start offset in its first step.
  if (Camera) ActualCamPos = Camera->transform().Position();
  if (AdaptColor) Invoke([this] { TakeBackgroundColour(); }, 0.04f);
}

void Parralax::TakeBackgroundColour() {
  eng::GameObject* line = engine().Find(backgroundName);
  Background = line ? line->GetComponent<eng::LineRenderer>() : nullptr;
  auto* sprite = gameObject().GetComponent<eng::SpriteRenderer>();
  if (!Background || !sprite) {
    eng::Log::Warn("Parralax '{}': no line '{}' or no sprite of its own; it keeps its colour", gameObject().name(),
                   backgroundName);
    return;
  }
  sprite->color = Background->startColor.WithAlpha(sprite->color.a);
}

void Parralax::OnStep() {
  if (!Camera) return;
  PastCamPos = ActualCamPos;
  ActualCamPos = Camera->transform().Position();
  transform().SetPosition(transform().Position() + (PastCamPos - ActualCamPos) * Speed * eng::Time::kFixedStep);
}
