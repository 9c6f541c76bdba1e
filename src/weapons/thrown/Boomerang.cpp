/*
 * Flies a boomerang whose state is simply whether the hinge BoomGrab is enabled. Throw disables it
 * and adds the impulse, OnStep pulls the boomerang home, and Catch enables it again. A hit on a
 * fighter or weapon ghosts the pair for a while and starts a countdown to a kick toward the hand.
 * Throw and Catch also switch BoomStat between its thrown and held values.
 */
#include "weapons/thrown/Boomerang.h"

#include <cmath>

#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/CollisionWeapon.h"
#include "weapons/WeaponLayers.h"
#include "weapons/thrown/SideLook.h"

void Boomerang::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.ReadComponent("bras", bras);
  fields.ReadNumber("retrunspeed", retrunspeed, 0, 1e6f);
  fields.ReadNumber("speed", speed, 0, 1e6f);
  fields.ReadNumber("thrownDamage", thrownDamage, 0, 1);
  fields.ReadNumber("heldDamage", heldDamage, 0, 1);
  fields.ReadComponent("BoomGrab", BoomGrab);
  fields.ReadComponent("BoomStat", BoomStat);
  fields.ReadComponent("AutreBoomerang", AutreBoomerang);
  fields.ReadObject("explosion", explosion);
  fields.ReadObject("effectSkill", effectSkill);
  fields.Read("isXien", isXien);
  fields.Read("isXienNoMove", isXienNoMove);
  if (!BoomGrab) fields.Fail("BoomGrab", "expected the hinge that holds the boomerang in the hand");
}

void Boomerang::OnCreated() {
  WeaponBehaviour::OnCreated();
  if (!isBlue) SideLook::PaintRed(gameObject());
  if (!BoomStat) BoomStat = gameObject().GetComponent<CollisionWeapon>();
  // Recorded before any Vanish can change it, as this is the layer put back afterwards.
  InitialLayer = gameObject().layer();
  BoomGrab->SetEnabled(true);
  // Without a hand from the template or the hinge, Home returns the boomerang's own position and
  // the pull is zero.
  if (!bras) bras = BoomGrab->connectedBody();
  if (explosion) explosion->SetActive(false);
  if (effectSkill) effectSkill->SetActive(false);
}

bool Boomerang::InHand() const {
  return BoomGrab && BoomGrab->enabled();
}

eng::Vec2 Boomerang::Home() const {
  return bras ? bras->position() : transform().Position();
}

void Boomerang::OnStep() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  timeRecoverBoomerang -= 1;
  TimeRepear -= 1;
  eng::Vec2 toHand = Home() - transform().Position();
  Distance = toHand.Length();
  if (rb) {
    // The pull grows with the square of the distance, since toHand already has that length. With
    // retrunspeed 2 it is 10 at 5 units and 40 at 10.
    rb->AddForce(toHand * retrunspeed * std::abs(Distance / 5));
    Steer(rb.get(), maniment);
  }
  ReadAim();
  // Only a boomerang in hand can arm the throw gesture.
  ArmAndRelease(InHand());
  if (!InHand()) {
    timeToRetakeBoomerang += 1;
    // The step count keeps a fresh throw, still close to the hand, from being caught at once.
    if (timeToRetakeBoomerang > kCatchAfter && Distance < kCatchDistance) Catch();
  }
  // Only the length is cut to 50; the direction stays.
  if (rb && rb->velocity().Length() > kMaxSpeed) rb->SetVelocity(rb->velocity().Normalized() * kMaxSpeed);
  // Vanish sets 20 and the count drops before this test, so the layers come back on the 18th step.
  // Each of the pair returns to its own InitialLayer.
  if (TimeRepear == 2) {
    gameObject().SetLayer(InitialLayer);
    if (AutreBoomerang) AutreBoomerang->gameObject().SetLayer(AutreBoomerang->InitialLayer);
  }
  // A fighter hit sets 80 and a weapon hit 40, so the kick comes 78 or 38 steps later. While the
  // boomerang is still out it is set to 40 again, which repeats the kick until the catch.
  if (timeRecoverBoomerang == 2) {
    eng::Log::Write(eng::LogLevel::Info, "BOOMERANG RETOURNE");  // a literal: formatting would allocate
    if (rb) rb->AddForce(toHand * retrunspeed * 3, eng::ForceMode::Impulse);
    if (!InHand()) timeRecoverBoomerang = 40;
  }
  if (FiringGateOpen()) {
    Throw();
    directionChosen = false;
  }
}

void Boomerang::Throw() {
  // The flash and sound come before the in-hand test, so they play even when this boomerang is
  // already out.
  if (isXien && effectSkill) {
    effectSkill->SetActive(false);
    effectSkill->SetActive(true);
  }
  PlayPowerAbility();
  if (!InHand()) return;
  // The hinge lets go first, or it would hold back the impulse.
  BoomGrab->SetEnabled(false);
  eng::Vec2 along = Power != eng::Vec2{} ? Power : DefaultPowerDirection();
  // With speed 20 the push is 20 and the spin 100; isXienNoMove reverses both.
  float spin = speed * 5;
  if (isXienNoMove) {
    along = -along;
    spin = -spin;
  }
  if (rb) {
    rb->AddForce(along * speed, eng::ForceMode::Impulse);
    rb->AddTorque(spin, eng::ForceMode::Impulse);
  }
  timeToRetakeBoomerang = 0;
  // Clears any countdown left from an earlier hit, so a new throw is not kicked back before it
  // strikes something.
  timeRecoverBoomerang = 0;
  if (BoomStat) {
    BoomStat->chocpowerWeapon = kThrownWeapon;
    BoomStat->DAMAGE = thrownDamage;
  }
}

void Boomerang::Catch() {
  // Into the palm first: re-making the hinge 5 units away would yank the hand across the arena.
  transform().SetWorldPose(Home(), transform().Rotation());
  // Flight speed and spin are cleared before the hinge closes, or they would pass into the hand.
  if (rb) {
    rb->SetVelocity({});
    rb->SetAngularVelocity(0);
  }
  BoomGrab->SetEnabled(true);
  timeToRetakeBoomerang = 0;
  if (BoomStat) {
    BoomStat->chocpowerWeapon = kHeldWeapon;
    BoomStat->DAMAGE = heldDamage;
  }
}

void Boomerang::Vanish() {
  TimeRepear = 20;
  gameObject().SetLayer(WeaponLayers::Ghost);
  if (AutreBoomerang) AutreBoomerang->gameObject().SetLayer(WeaponLayers::Ghost);
}

// There is one explosion object, so with several contact points it ends up at the last.
void Boomerang::ShowHit(eng::Vec2 at) {
  if (!explosion) return;
  explosion->transform().SetPosition(at);
  explosion->SetActive(false);
  explosion->SetActive(true);
}

void Boomerang::OnContactEnter(const eng::Collision& hit) {
  // Hits while held are ignored here, and so are hits in flight on anything but bodies and
  // weapons.
  if (InHand() || !hit.other) return;
  eng::GameObject& other = *hit.other;
  int layer = other.layer();
  if (layer == WeaponLayers::BlueBody || layer == WeaponLayers::RedBody) {
    Vanish();
    for (int i = 0; i < hit.pointCount; ++i) ShowHit(hit.points[i].point);
    timeRecoverBoomerang = 80;
  } else if (other.CompareTag("arme")) {
    Vanish();
    timeRecoverBoomerang = 40;
    if (gameObject().CompareTag("arme")) {
      // Each contact point adds its own push home. With retrunspeed 7 and the hand 10 units away,
      // that is an impulse of 20 per point.
      eng::Vec2 toHand = Home() - transform().Position();
      for (int i = 0; i < hit.pointCount; ++i) {
        ShowHit(hit.points[i].point);
        if (rb)
          rb->AddForceAtPosition(toHand * retrunspeed / 7 * std::abs(Distance / 5), hit.points[i].point,
                                 eng::ForceMode::Impulse);
      }
    }
  }
}

void Boomerang::DoAttack() {
  Throw();
  directionChosen = false;
}
