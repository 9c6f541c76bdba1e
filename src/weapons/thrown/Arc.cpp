/*
 * Runs the bow from three counters. CoolDownShoot counts up to the next arrow, Cooldown rests the
 * drawing arm after one, and CooldownUlt times both the dodge's veil and its return. OnStep aims,
 * pulls the arm pieces, shoots and then checks the dodge gesture. OnFrame redraws the string from
 * the same Drawing test, so string and arm agree.
 */
#include "weapons/thrown/Arc.h"

#include "duel/match/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/WeaponLayers.h"
#include "weapons/thrown/PoolField.h"
#include "weapons/thrown/SideLook.h"

namespace {

eng::Rigidbody* BodyOf(eng::GameObject* o) {
  return o ? o->GetComponent<eng::Rigidbody>() : nullptr;
}

}  // namespace

void Arc::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  ReadPool(fields, "SuperBullet", SuperBullet, "the arrows");
  fields.ReadPoint("BulletSpeed", BulletSpeed, 1000);
  fields.ReadNumber("Speed", Speed, 0, 1e5f);
  fields.ReadNumber("dash", dash, 0, 1e5f);
  fields.Read("CooldownUlt", CooldownUlt);
  fields.ReadComponent("BrasCorrection", BrasCorrection);
  fields.ReadObject("AttachFil1", AttachFil1);
  fields.ReadObject("AttachFil2", AttachFil2);
  fields.ReadObject("PlayerParent", PlayerParent);
  fields.ReadComponent("ArcFil", ArcFil);
  fields.ReadComponent("gunsprite", gunsprite);
  if (!AttachFil1 || !AttachFil2) fields.Fail(AttachFil1 ? "AttachFil2" : "AttachFil1", "expected a bow-string end");
  if (!ArcFil) fields.Fail("ArcFil", "expected the bow string's line");
}

void Arc::OnCreated() {
  WeaponBehaviour::OnCreated();
  if (!isBlue) SideLook::PaintRed(gameObject());
  if (!PowerAbility.empty()) drawClip_ = eng::AudioClip::Get(PowerAbility);
  // The root must be settled before the veil is prepared from it.
  if (!PlayerParent) PlayerParent = gameObject().root();
  veil_.Prepare(PlayerParent.get());
  if (!BrasCorrection) BrasCorrection = gameObject().GetComponent<eng::HingeJoint>();
  if (BrasCorrection) {
    BrasCorrection->SetUseLimits(true);
    BrasCorrection->SetLimits(-1, 1);
  }
  // The arm pieces are the fighter's, found once rather than by name every step.
  AvantBras = BodyOf(FighterPart("bras 2", "bras 2 (3)"));
  Bras = BodyOf(FighterPart("main 2", "main 2d"));
  AvantBras2 = BodyOf(FighterPart("bras 3", "bras 3 (3)"));
  Corps = BodyOf(FighterPart("Corps", "Corps d"));
  for (const auto& arrow : SuperBullet.elements())
    if (arrow) arrow->SetActive(false);
  if (!isBlue)
    if (eng::GameObject* pool = gameObject().FindDescendant("FlecheBLeu")) pool->SetName("FlecheRouge");
}

// In TwoPlayerSurvival the second player's body also uses the blue layer; without a game manager
// the mode counts as off.
int Arc::BodyLayer() const {
  bool redBody = PlayerOneOrTwo && !(gManag && gManag->TwoPlayerSurvival);
  return redBody ? WeaponLayers::RedBody : WeaponLayers::BlueBody;
}

// Shoot sets Cooldown to 30, so the arm and string relax for that long after each arrow.
bool Arc::Drawing() const {
  return Cooldown <= 0 && direction.Length() > 0.2f;
}

void Arc::OnStep() {
  timeFirsAtt += 1;
  SuperBullet.ReturnStrays(transform().Position());
  Cooldown -= 1;
  CooldownUlt -= 1;
  CoolDownShoot += 1;
  // The rotation freeze set by Shoot lasts until the next step and is lifted before Steer turns
  // the bow again.
  if (rotationLocked_) {
    FreezeRotation(rb.get(), false);
    rotationLocked_ = false;
  }
  Steer(rb.get(), maniment);
  ReadAim();
  Draw();
  // CoolDownShoot also runs while the stick is idle, so aiming after a long pause looses an arrow
  // at once. The draw sound needs the stick held at exactly count 35.
  if (timeFirsAtt > 100 && direction != eng::Vec2{}) {
    if (CoolDownShoot == kDrawSound && source && drawClip_) source->PlayOneShot(drawClip_);
    if (CoolDownShoot >= kShotInterval) Shoot();
  }
  ArmAndRelease(CooldownUlt < 0);
  // Dodge sets 200, so reaching 140 ends the veil 60 steps later. The equality makes this happen
  // once per dodge.
  if (CooldownUlt == kDodgeEnds) veil_.Set(PlayerParent.get(), false, kDodgeAlpha, BodyLayer());
  if (gunsprite && CooldownUlt < 0) gunsprite->color = isBlue ? kBlueReady : kRedReady;
  if (FiringGateOpen()) Dodge();
}

void Arc::Draw() {
  // Aiming level right, the forearm gets (-100, 20), the hand about (33, 13) and the other forearm
  // (25, 10). The added y keeps some lift in each force.
  if (!Drawing()) return;
  // The bow arm reaches toward the aim while its forearm pulls back: the fighter draws the string.
  if (AvantBras) AvantBras->AddForce((-direction + eng::Vec2{0, 0.2f}) * 300 / 3);
  if (Bras) Bras->AddForce((direction + eng::Vec2{0, 0.4f}) * 100 / 3);
  if (AvantBras2) AvantBras2->AddForce((direction + eng::Vec2{0, 0.4f}) * 100 / 4);
}

void Arc::Shoot() {
  CoolDownShoot = 0;
  // The arrow leaves along the aim, nocked half a unit ahead of the grip. The drawing forces only
  // lean the arm toward the aim, so the bow's own axis can point at the floor while the player aims
  // level; shooting along it sent arrows where nobody aimed.
  eng::Vec2 forward = direction != eng::Vec2{} ? direction : DefaultPowerDirection();
  // This is forward turned a quarter to the left. With Speed 10, BulletSpeed.x 1 and a level right
  // aim, the impulse is (12.3, 1.23).
  eng::Vec2 side{-forward.y, forward.x};
  // On a mirrored bow the arrow's facing is turned half round, but its impulse is not.
  float facing = AngleOf(forward) + (transform().LossyScale().x < 0 ? 180 : 0);
  eng::Vec2 impulse = (forward * Speed + side * BulletSpeed.x) * kArrowBoost;
  // When the pool gives no arrow, the bow is neither rested nor frozen, yet the full interval
  // starts again.
  if (!SuperBullet.Shoot(transform().Position() + forward * kNock, facing, impulse)) return;
  Cooldown = kAfterShot;
  FreezeRotation(rb.get(), true);
  rotationLocked_ = true;
}

void Arc::OnFrame() {
  if (!ArcFil) return;
  bool visible = Cooldown < 50;
  // Zero points make the line disappear.
  ArcFil->SetPositionCount(visible ? 3 : 0);
  if (!visible) return;
  eng::Vec2 a = AttachFil1->transform().Position(), b = AttachFil2->transform().Position();
  // At rest the middle point sits on the first end, so the string is straight.
  eng::Vec2 middle = a;
  // Drawn back behind the grip while the fighter aims.
  if (Drawing()) middle = (a + b) / 2 - direction * kNock;
  ArcFil->SetPosition(0, a);
  ArcFil->SetPosition(1, middle);
  ArcFil->SetPosition(2, b);
}

// Dodge does not test CooldownUlt itself; for the gesture, ArmAndRelease in OnStep does. The
// sprite stays black until the count falls below 0.
void Arc::Dodge() {
  powerMovesFired += 1;
  CooldownUlt = kDodgeCooldown;
  if (gunsprite) gunsprite->color = {0, 0, 0};
  veil_.Set(PlayerParent.get(), true, kDodgeAlpha, BodyLayer());
  if (Corps) Corps->AddForce(PowerOrDefault() * dash, eng::ForceMode::Impulse);
  directionChosen = false;
}

void Arc::DoAttack() {
  Dodge();
}
