/*
 * Mirrors heads and pets each frame from the torsos' positions and the left stick. OnFirstFrame
 * fills in references the loaded fields left empty, and OnFrame uses them.
 */
#include "duel/fighter/HeadDirection.h"

#include "duel/controls/Joystick.h"
#include "duel/match/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kPetScale = 0.8f;

void FacePet(const eng::Ref<eng::GameObject>& pivot, bool mirrored) {
  // Mirroring is a negative x scale, so the size is rewritten too: x becomes -0.8 or 0.8 and y
  // 0.8.
  if (pivot) pivot->transform().SetLocalScale({mirrored ? -kPetScale : kPetScale, kPetScale});
}
}  // namespace

void HeadDirection::Load(eng::FieldReader& f) {
  f.ReadComponent("leftJoystick", leftJoystick);
  f.ReadComponent("head1", head1);
  f.ReadComponent("head2", head2);
  f.ReadObject("petPivot1", petPivot1);
  f.ReadObject("petPivot2", petPivot2);
  f.ReadObject("player1", player1);
  f.ReadObject("player2", player2);
}

void HeadDirection::OnFirstFrame() {
  // Player 2 and the sticks are built beside player 1, so they are looked up once here.
  eng::Engine& e = engine();
  if (!leftJoystick)
    if (eng::GameObject* o = e.FindIncludingInactive("Left Joystick")) leftJoystick = o->GetComponent<Joystick>();
  if (!player2) player2 = e.Find("Corps d");
  if (!head2)
    if (eng::GameObject* o = e.Find("Tete (3)")) head2 = o->GetComponentInChildren<eng::SpriteRenderer>();
  if (!petPivot2)
    if (eng::GameObject* o = e.Find("Perso 2")) petPivot2 = o->FindChild("Pet Pivot (3)");
  if (eng::GameObject* g = e.Find("GameManager")) gameManager = g->GetComponent<GameManager>();
}

void HeadDirection::OnFrame() {
  // Both torsos are required; without either, even the stick does not turn player 1.
  if (!player1 || !player2) return;
  float x1 = player1->transform().Position().x;
  float x2 = player2->transform().Position().x;
  float stickX = leftJoystick ? leftJoystick->GetInputDirection().x : 0;
  // Any sideways stick input overrides the positions. At equal x both fighters are mirrored.
  bool mirrored = stickX != 0 ? stickX < 0 : x1 >= x2;
  if (head1) head1->flipX = mirrored;
  FacePet(petPivot1, mirrored);
  // In survival player 2's head and pet keep whatever facing they have.
  if (gameManager && gameManager->Survival) return;
  if (head2) head2->flipX = x1 <= x2;
  FacePet(petPivot2, !(x1 > x2));
}
