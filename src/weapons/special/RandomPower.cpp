/*
 * Draws the index of the power in use and gives derived weapons the step, placement and sound
 * helpers built around it. StepSkeleton only reports that a move is due, so its caller must run
 * PowerMove itself, while DoAttack goes straight there.
 */
#include "weapons/special/RandomPower.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

void RandomPower::Load(eng::FieldReader& fields) {
  WeaponBehaviour::Load(fields);
  fields.Read("StatePower", StatePower);
}

// The draw replaces any StatePower set before it, including one read by Load.
void RandomPower::OnCreated() {
  WeaponBehaviour::OnCreated();
  DrawPower();
}

void RandomPower::DoAttack() {
  PowerMove();
}

void RandomPower::DrawPower() {
  StatePower = engine().random.Range(0, powerCount_);
}

bool RandomPower::StepSkeleton() {
  timeFirsAtt += 1;
  Cooldown -= 1;
  Steer(rb.get(), maniment);
  ReadAim();
  ArmAndRelease(Cooldown <= 0);
  return FiringGateOpen();
}

float RandomPower::Heading() const {
  eng::Vec2 along = DefaultPowerDirection();
  // A zero direction has no angle, so the transform's rotation stands in.
  return along == eng::Vec2{} ? transform().Rotation() : AngleOf(along);
}

eng::Vec2 RandomPower::Origin() const {
  return rb ? rb->position() : transform().Position();
}

void RandomPower::Place(eng::GameObject* object, float turn, eng::Vec2 relativeImpulse) const {
  if (!object) return;
  float heading = Heading();
  object->SetActive(false);  // a power used again restarts its object's life
  // The turn changes only the facing: with heading 90, turn 30 and impulse (5, 0), the object
  // faces 120 but is pushed along (0, 5).
  Launch(object, Origin(), heading + turn, relativeImpulse.Rotated(heading));
}

void RandomPower::Play(const std::string& clip, float volume) const {
  if (clip.empty()) return;
  if (const eng::AudioClip* c = eng::AudioClip::Get(clip); source && c) source->PlayOneShot(c, volume);
}

void RandomPower::Show(eng::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
