/*
 * Reads a map button's number, finds its highlight child once on creation, and from then on
 * switches that child by comparing the number with the duel controller's current map.
 */
#include "duel/select/MapIndex.h"

#include "duel/match/GameManager.h"
#include "platform/core/ContentError.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"

void MapIndex::Load(eng::FieldReader& fields) {
  fields.Read("index", index);
  if (index < 0 || index >= GameManager::kMapCount) fields.Fail("index", "0 to 31");
}

void MapIndex::OnCreated() {
  highlight_ = gameObject().FindChild("Highlight");
  if (!highlight_) throw eng::ContentError("ui/Selection.json", gameObject().name(), "a child named Highlight");
  Refresh();
}

void MapIndex::Refresh() {
  GameManager* gm = GameManager::instance.get();
  // With no duel controller the highlight is switched off.
  if (highlight_) highlight_->SetActive(gm && gm->map == index);
}
