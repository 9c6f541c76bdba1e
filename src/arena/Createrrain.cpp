/*
 * Checks an enemy template at load, builds a fixed pool of inactive copies at creation and lets a
 * repeating timer reuse them. Being active is the only bookkeeping: an inactive copy is free, an
 * active one is in play, so nothing here has to be told when an enemy is done.
 */
#include "arena/Createrrain.h"

#include "arena/HazardSupport.h"
#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "survival/AISurvival.h"

namespace {
// Looks only at the root's own component list, because CreaBlocs fetches AISurvival from the copy
// itself.
bool CarriesSurvivalEnemy(const nlohmann::json& root) {
  const nlohmann::json* components = root.is_object() && root.contains("components") ? &root["components"] : nullptr;
  if (!components || !components->is_array()) return false;
  for (const auto& c : *components)
    if (c.is_object() && c.value("type", "") == "AISurvival") return true;
  return false;
}
}  // namespace

void Createrrain::Load(eng::FieldReader& f) {
  f.Read("bloc", bloc);
  // Checked here so a wrong template stops start-up naming the arena, not the first spawn.
  if (bloc.empty() || !eng::Content::Exists(bloc)) f.Fail("bloc", "the path of an enemy template, not '" + bloc + "'");
  if (!CarriesSurvivalEnemy(eng::Content::Json(bloc)))
    f.Fail("bloc", "a template whose root carries a survival enemy (AISurvival), not '" + bloc + "'");
  ReadWhole(f, "pooledAmount", pooledAmount, 1, 20);
  f.ReadNumber("TimeDepartBloc", TimeDepartBloc, 0, 600);
  f.ReadNumber("fireTime", fireTime, 0.02f, 600);
  f.ReadNumber("MinPosition", MinPosition, -100, 100);
  // The minimum just read is the lower bound here, so it has to be read first; the heights below
  // work alike.
  f.ReadNumber("MaxPosition", MaxPosition, MinPosition, 100);
  f.ReadNumber("hauteurObjectmin", hauteurObjectmin, -50, 100);
  f.ReadNumber("hauteurObjectmax", hauteurObjectmax, hauteurObjectmin, 100);
}

void Createrrain::OnCreated() {
  blocs.reserve(pooledAmount);
  for (int i = 0; i < pooledAmount; ++i) {
    eng::GameObject* copy = eng::ObjectTemplate::Instantiate(bloc, &gameObject());
    copy->SetActive(false);
    blocs.emplace_back(copy);
  }
  InvokeRepeating([this] { CreaBlocs(); }, TimeDepartBloc, fireTime);
}

void Createrrain::CreaBlocs() {
  eng::Random& random = engine().random;
  // Drawn before the search for a free copy, so a skipped spawn still changes xpos and ypos.
  ypos = random.Range(hauteurObjectmin, hauteurObjectmax);
  xpos = random.Range(MinPosition, MaxPosition);
  for (auto& copy : blocs) {
    if (!copy || copy->activeSelf()) continue;
    copy->SetActive(true);
    if (auto* enemy = copy->GetComponent<AISurvival>()) {
      enemy->Place({xpos, ypos});
      enemy->ResetHP();
    }
    // One copy per tick. With the defaults, spawns at 5, 15 and 25 seconds use up the three
    // copies.
    return;
  }
}
