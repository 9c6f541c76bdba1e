/*
 * Runs the scythe's power move as a set of timers started together by PowerMove. OnStep counts
 * Cooldown down from 370 and uses fixed values of it to shrink the sweep, put it away and make the
 * body solid again, while the aura has its own counter. The sweep's collider and its drawing are
 * resized together, so what is seen matches what hits.
 */
#include "weapons/melee/Faux.h"

#include <algorithm>

#include "duel/match/GameManager.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/WeaponLayers.h"

void Faux::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.ReadObject("ObjectEnvoi", ObjectEnvoi);
  fields.ReadObject("PlayerParent", PlayerParent);
  fields.ReadObject("fxQuyKiem", fxQuyKiem);
  fields.ReadObject("sweepLook", sweepLook);
  fields.ReadComponent("symboleUlt", symboleUlt);
  fields.Read("isQuyKiem", isQuyKiem);
  if (!ObjectEnvoi) fields.Fail("ObjectEnvoi", "expected the sweep object");
  if (!ObjectEnvoi->GetComponent<eng::CircleCollider>())
    fields.Fail("ObjectEnvoi", "expected the sweep object to have a circle collider");
  if (isQuyKiem && !fxQuyKiem) fields.Fail("fxQuyKiem", "expected the aura object of isQuyKiem");
}

void Faux::OnCreated() {
  WeaponBehaviour::OnCreated();
  if (!PlayerParent) PlayerParent = gameObject().root();
  sweep_ = ObjectEnvoi->GetComponent<eng::CircleCollider>();
  ObjectEnvoi->SetActive(false);
  if (fxQuyKiem) fxQuyKiem->SetActive(false);
}

// With the collider gone this gives 0, and the next shrink step then puts the sweep away.
float Faux::sweepRadius() const {
  return sweep_ ? sweep_->radius() : 0;
}

void Faux::OnStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  Steer(rb.get(), maniment);
  ReadAim();
  ArmAndRelease(Cooldown <= 0);
  if (symboleUlt && Cooldown <= 0) symboleUlt->color = ReadyColor();
  // The radius after n steps is 15 - 0.16 n: 0.12 after 93 steps, then -0.04 on the 94th, so the
  // sweep is put away at Cooldown 276.
  if (Cooldown > kSweepUntil && ObjectEnvoi && ObjectEnvoi->activeSelf()) {
    // Past zero the sweep would have no shape: it stops at a point and is put away.
    float r = sweepRadius() - kShrink;
    if (r <= 0.01f)
      ObjectEnvoi->SetActive(false);
    else
      SetSweepRadius(r);
    ObjectEnvoi->transform().SetPosition(transform().Position());
  }
  // A final stop for a sweep that is still active at this point, whatever its radius.
  if (Cooldown == kSweepUntil && ObjectEnvoi) ObjectEnvoi->SetActive(false);
  if (Cooldown == kGhostUntil) SetGhostly(false);
  if (auraSteps_ > 0 && --auraSteps_ == 0 && fxQuyKiem) fxQuyKiem->SetActive(false);
  if (FiringGateOpen()) PowerMove();
}

void Faux::PowerMove() {
  PlayPowerAbility();
  Cooldown = kCooldown;
  Launch(ObjectEnvoi.get(), transform().Position(), transform().Rotation(), {});
  // The last sweep left the collider small, so each launch has to restore the full radius.
  SetSweepRadius(kSweepRadius);
  if (isQuyKiem && fxQuyKiem) {
    fxQuyKiem->SetActive(true);
    auraSteps_ = kAuraSteps;
  }
  if (symboleUlt) symboleUlt->color = {0, 0, 0};
  SetGhostly(true);
  directionChosen = false;
}

void Faux::SetSweepRadius(float r) {
  if (sweep_) sweep_->SetRadius(r);
  if (sweepLook) sweepLook->transform().SetLocalScale({r, r});
}

// Repeating the current state does nothing, so a second power move during the ghost phase leaves
// the parts as they are.
void Faux::SetGhostly(bool on) {
  if (!PlayerParent || on == ghostly_) return;
  ghostly_ = on;
  int bodyLayer = WeaponLayers::BlueBody;
  // The second colour applies only outside two-player survival: with PlayerOneOrTwo set the body
  // is on RedBody, but in that mode on BlueBody. Without a game manager the mode counts as off.
  if (PlayerOneOrTwo && !(gManag && gManag->TwoPlayerSurvival)) bodyLayer = WeaponLayers::RedBody;
  PlayerParent->GetComponentsInChildren(sprites_, true);
  for (eng::SpriteRenderer* sprite : sprites_) {
    eng::GameObject& part = sprite->gameObject();
    // The weapon (and all it carries) stays solid; so do the fighter's non-body pieces.
    if (part.CompareTag("arme") || part.GetComponentInParent<WeaponBehaviour>()) continue;
    // Ghost has to be accepted too, since on the way back the body parts are on that layer and
    // would otherwise stay there.
    if (part.layer() != bodyLayer && part.layer() != WeaponLayers::Ghost) continue;
    sprite->color.a = on ? kGhostAlpha : 1;
    part.SetLayer(on ? WeaponLayers::Ghost : bodyLayer);
  }
}

void Faux::DoAttack() {
  PowerMove();
}
