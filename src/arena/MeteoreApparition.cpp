/*
 * Keeps a fixed pool of template copies and drops one per timer tick. A copy is free when it is
 * inactive, so it can be reused only after something has switched it off. Each reuse resets its
 * place, rotation and motion before it is switched on.
 */
#include "arena/MeteoreApparition.h"

#include "arena/HazardSupport.h"
#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/physics/Rigidbody.h"

void MeteoreApparition::Load(eng::FieldReader& f) {
  f.Read("bloc", bloc);
  if (bloc.empty() || !eng::Content::Exists(bloc))
    f.Fail("bloc", "the content path of the meteor template, not '" + bloc + "'");
  ReadWhole(f, "pooledAmount", pooledAmount, 1, 50);
  f.ReadNumber("fireTime", fireTime, 0.1f, 600);
  f.ReadNumber("MinPosition", MinPosition, -200, 200);
  f.ReadNumber("MaxPosition", MaxPosition, -200, 200);
  if (MaxPosition < MinPosition)
    f.Fail("MaxPosition", "expected at least MinPosition (" + std::to_string(MinPosition) + ")");
  f.ReadNumber("hauteur", hauteur, -200, 200);
  f.Read("Enable", Enable);
}

void MeteoreApparition::OnCreated() {
  eng::GameObject* parent = gameObject().parent();
  for (int i = 0; i < pooledAmount; ++i) {
    // Made under the spawner's parent, not the spawner, so moving the spawner doesn't drag along
    // meteors already falling.
    eng::GameObject* copy = eng::ObjectTemplate::Instantiate(bloc, parent);
    copy->SetActive(false);
    blocs.emplace_back(copy);
  }
  InvokeRepeating([this] { CreaBlocs(); }, fireTime, fireTime);
}

void MeteoreApparition::CreaBlocs() {
  // The timer keeps running while disabled, so enabling takes effect at the next tick, not at
  // once.
  if (!Enable) return;
  xpos = engine().random.Range(MinPosition, MaxPosition);
  for (auto& copy : blocs) {
    if (!copy || copy->activeSelf()) continue;
    // Only x follows the spawner: at x = 10, an offset of -3 gives 7, while y is `hauteur` itself.
    eng::Vec2 at{transform().Position().x + xpos, hauteur};
    copy->transform().SetPosition(at);
    copy->transform().SetRotation(transform().Rotation());
    if (auto* body = copy->GetComponent<eng::Rigidbody>()) {
      body->SetPosition(at);
      // Clears the motion left from the copy's previous fall.
      body->SetVelocity({});
      body->SetAngularVelocity(0);
    }
    copy->SetActive(true);
    ++fallen_;
    return;
  }
}
