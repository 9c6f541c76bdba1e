/*
 * Takes one thrown blob from launch to its outcome. OnActivated resets it to Flying, OnStep counts
 * the steps, and the first contact that qualifies, or the thirtieth step without one, settles what
 * it becomes. Two outcomes lay a pooled bar along the line and switch the blob off; the third
 * keeps it running, hidden, while the brush's joint holds the catch. The line's far end, traitFin,
 * moves from the blob to the caught body, so OnFrame draws flight and tie alike.
 */
#include "weapons/thrown/Encre.h"

#include <cmath>

#include "duel/fighter/PlayerDirection.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/DistanceJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/CollisionWeapon.h"
#include "weapons/DestroyInTime.h"
#include "weapons/WeaponLayers.h"
#include "weapons/thrown/PoolField.h"
#include "weapons/thrown/solidEncre.h"

void Encre::Load(eng::FieldReader& fields) {
  fields.ReadComponent("TraitEncre", TraitEncre);
  fields.ReadObject("encreOrigin", encreOrigin);
  ReadPool(fields, "Solid", Solid, "the bars the ink leaves");
  fields.Read("angleRot", angleRot);
  fields.ReadComponent("source", source);
  fields.Read("PowerAbilityLink", PowerAbilityLink);
  fields.Read("PowerAbilitySolid", PowerAbilitySolid);
  fields.Read("PowerAbilityCaisse", PowerAbilityCaisse);
  if (!TraitEncre) fields.Fail("TraitEncre", "expected the ink line");
  if (!encreOrigin) fields.Fail("encreOrigin", "expected the line's start on the brush");
  // The two methods that turn the ink into a bar use these components without null checks, so a
  // bar lacking one is refused here.
  for (const auto& bar : Solid.elements())
    if (!bar->GetComponent<solidEncre>() || !bar->GetComponent<eng::Rigidbody>() ||
        !bar->GetComponent<CollisionWeapon>() || !bar->GetComponent<DestroyInTime>())
      fields.Fail("Solid", "expected bars with a body, solidEncre, CollisionWeapon and DestroyInTime");
}

void Encre::OnCreated() {
  if (TraitEncre) TraitEncre->SetPositionCount(2);  // sized once; the line only moves its ends
  collider_ = gameObject().GetComponent<eng::Collider>();
  look_ = gameObject().GetComponentInChildren<eng::SpriteRenderer>(true);
  fuse_ = gameObject().GetComponent<DestroyInTime>();
  link_ = PowerAbilityLink.empty() ? nullptr : eng::AudioClip::Get(PowerAbilityLink);
  solid_ = PowerAbilitySolid.empty() ? nullptr : eng::AudioClip::Get(PowerAbilitySolid);
  crate_ = PowerAbilityCaisse.empty() ? nullptr : eng::AudioClip::Get(PowerAbilityCaisse);
  for (const auto& bar : Solid.elements())
    if (bar) bar->SetActive(false);
}

void Encre::OnActivated() {
  Show(true);
  if (Pinceau) {
    Pinceau->SetEnabled(false);
    Pinceau->SetConnectedBody(nullptr);
  }
  // The last flight may have left the line's end on a caught body.
  traitFin = &gameObject();
  state = Flying;
  Col = false;
  count = 0;
}

void Encre::OnDeactivated() {
  // The joint belongs to the brush and outlasts the blob, so a tie still held has to be released
  // here.
  if (state == Linked) Unlink();
  count = 0;
  Col = false;
}

void Encre::Unlink() {
  if (Pinceau) {
    Pinceau->SetEnabled(false);
    Pinceau->SetConnectedBody(nullptr);
  }
  CorpsGrab = nullptr;
}

void Encre::Show(bool shown) {
  if (collider_) collider_->SetEnabled(shown);
  if (look_) look_->SetEnabled(shown);
}

void Encre::Play(const eng::AudioClip* clip) const {
  if (source && clip) source->PlayOneShot(clip);
}

float Encre::LineLength() const {
  if (!traitFin || !encreOrigin) return 0;
  return (traitFin->transform().Position() - encreOrigin->transform().Position()).Length();
}

void Encre::OnFrame() {
  if (!TraitEncre || !encreOrigin || !traitFin) return;
  TraitEncre->SetPosition(0, encreOrigin->transform().Position());
  TraitEncre->SetPosition(1, traitFin->transform().Position());
}

void Encre::OnStep() {
  count += 1;
  // A tied blob goes on counting, so the state test keeps it from turning into a plank at step 30.
  if (count == kFlightSteps && state == Flying) {
    BecomeFreePlank();
    return;
  }
  if (state != Linked) return;
  if (!CorpsGrab || !CorpsGrab->gameObject().activeInHierarchy()) {
    gameObject().SetActive(false);
    return;
  }
  // The holder drags the catch about with the stick that moves him.
  if (Dir) CorpsGrab->AddForce(Dir->direction * (Dist / 7 * 100));
}

// Chooses between tying and steel in OnContactEnter; a layer not listed here counts as scenery.
bool Encre::IsPartLayer(int layer) {
  switch (layer) {
    case WeaponLayers::BlueBody:
    case WeaponLayers::BlueWeapon:
    case WeaponLayers::RedBody:
    case WeaponLayers::RedWeapon:
    case 16:
    case WeaponLayers::BluePower:
    case WeaponLayers::RedPower:
      return true;
    default:
      return false;
  }
}

void Encre::OnContactEnter(const eng::Collision& hit) {
  // The first contact that can count comes with count at 4. Col and state shut out further
  // contacts once the outcome is settled.
  if (count <= kFlightBeforeContact || Col || state == FreePlank || state == Linked || !hit.other) return;
  eng::GameObject& other = *hit.other;
  if (!IsPartLayer(other.layer())) {
    // Untagged objects on layer 10 settle nothing, and neither does another blob below: the ink
    // flies on.
    if (other.layer() == 10 && other.CompareTag("Untagged")) return;
    BecomeSteelBar();
  } else if (!other.GetComponent<Encre>()) {
    // The collider hit may sit on a child of the body, hence the search upward. With no body
    // found, Link returns and the blob stays in flight.
    Link(other.GetComponentInParent<eng::Rigidbody>());
  }
}

// With the brush end at (0, 0) and the far end at (8, 6), the bar is centred on (4, 3), is 10 long
// and 1 thick, and is turned 36.87 degrees less angleRot.
eng::GameObject* Encre::LayBar() {
  if (!encreOrigin || !traitFin) return nullptr;
  eng::Vec2 from = encreOrigin->transform().Position(), to = traitFin->transform().Position();
  eng::Vec2 line = to - from;
  float angle = std::atan2(line.y, line.x) * 57.29578f - angleRot;
  eng::GameObject* bar = Solid.Shoot((from + to) / 2, angle, {});
  if (!bar) return nullptr;
  // A bar no shorter than it is thick, so a blob caught at the brush still leaves a shape.
  float length = std::max(line.Length(), 1.0f);
  bar->transform().SetLocalScale({length, 1});
  auto* shape = bar->GetComponent<solidEncre>();
  // A pooled bar still holds the sizes of its last use, and solidEncre applies these fields as
  // they are once the two sides are nearly equal.
  shape->xDim = length;
  shape->yDim = 1;
  return bar;
}

// The same bars serve as steel and as plank, so what is set on a bar here must also be set in
// BecomeFreePlank, and the other way round. With no free bar the blob vanishes and leaves nothing.
void Encre::BecomeSteelBar() {
  state = SteelBar;
  Col = true;
  Play(solid_);
  if (eng::GameObject* bar = LayBar()) {
    bar->GetComponent<eng::Rigidbody>()->SetConstraints(eng::RigidbodyConstraints::FreezeAll);
    auto* shape = bar->GetComponent<solidEncre>();
    shape->SetEnabled(false);
    shape->barAcier->SetActive(true);
    shape->Box->SetActive(false);
    if (auto* look = shape->barAcier->GetComponent<eng::SpriteRenderer>()) look->color = {0, 0, 0};
    auto* hits = bar->GetComponent<CollisionWeapon>();
    hits->SetEnabled(false);
    hits->TimeReCollision = 20;
    hits->TimeCollision = 20;
    bar->SetTag("rebond");
    bar->GetComponent<DestroyInTime>()->time = kSteelFuse;
  }
  gameObject().SetActive(false);
}

void Encre::BecomeFreePlank() {
  state = FreePlank;
  Col = true;
  Play(crate_);
  if (eng::GameObject* bar = LayBar()) {
    bar->GetComponent<eng::Rigidbody>()->SetConstraints(eng::RigidbodyConstraints::None);
    auto* shape = bar->GetComponent<solidEncre>();
    shape->SetEnabled(true);
    shape->Box->SetActive(true);
    shape->barAcier->SetActive(false);
    if (auto* look = shape->Box->GetComponent<eng::SpriteRenderer>()) look->color = Isblue ? kBlue : kRed;
    auto* hits = bar->GetComponent<CollisionWeapon>();
    hits->SetEnabled(true);
    hits->TimeReCollision = 0;
    hits->TimeCollision = 0;
    bar->SetTag("arme");
    bar->GetComponent<DestroyInTime>()->time = kPlankFuse;
  }
  gameObject().SetActive(false);
}

void Encre::Link(eng::Rigidbody* body) {
  if (!body || !Pinceau) return;  // an ink outside a brush has nothing to tie with
  Play(link_);
  state = Linked;
  // Only the collider and the drawing go off: the object must stay active so that OnStep can pull
  // and OnFrame can draw the line.
  Show(false);
  // Measured once, at the catch. It limits the joint's length and scales the pull in OnStep: 7
  // units give 100 times the stick's direction, 3.5 give 50.
  Dist = (body->position() - (encreOrigin ? encreOrigin->transform().Position() : transform().Position())).Length();
  Pinceau->SetConnectedBody(body);
  Pinceau->SetDistance(Dist);
  // Enabled last, so the joint never acts without a body or with an old length.
  Pinceau->SetEnabled(true);
  CorpsGrab = body;
  traitFin = &body->gameObject();
  if (fuse_) fuse_->time -= static_cast<int>(2 * Dist);
  Col = true;
}
