/*
 * Drives one entry of a collection list: its prices are checked on load, its two marker children
 * are looked up on creation, and a tap is passed to the subclass. The padlock follows the unlock
 * record through Refresh, while the highlight follows the selected flag, which may be set before
 * the markers are found.
 */
#include "collection/CollectionElement.h"

#include "platform/core/ContentError.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "session/CharacterDB.h"

void CollectionElement::Load(eng::FieldReader& fields) {
  fields.Read("haveUnlockCoin", haveUnlockCoin);
  fields.Read("haveUnlockGem", haveUnlockGem);
  fields.Read("haveUnlockVideo", haveUnlockVideo);
  fields.Read("haveTryVideo", haveTryVideo);
  fields.Read("priceCoin", priceCoin);
  fields.Read("priceGem", priceGem);
  fields.Read("priceVideo", priceVideo);
  if (priceCoin < 0) fields.Fail("priceCoin", "a price of zero or more");
  if (priceGem < 0) fields.Fail("priceGem", "a price of zero or more");
  // Zero videos would unlock on no video at all; the count is compared after each one.
  if (priceVideo < 1) fields.Fail("priceVideo", "one video or more");
}

void CollectionElement::OnCreated() {
  const std::string& name = gameObject().name();
  selected_ = gameObject().FindChild(name + " Selected");
  lock_ = gameObject().FindChild(name + " Lock");
  if (!selected_ || !lock_)
    throw eng::ContentError("ui/Collection.json", name, "children named after it with Selected and Lock");
  // Entries of a hidden list are created when first shown: they take up what was set meanwhile.
  selected_->SetActive(selected);
  Refresh();
  if (auto* b = gameObject().GetComponent<eng::Button>()) {
    eng::Ref<CollectionElement> self = this;
    b->AddListener([self] {
      if (self) self->OnTap();
    });
  }
}

void CollectionElement::Refresh() {
  // A null record, such as the none entry's, counts as unlocked, so no padlock is drawn.
  const CharacterDB* record = Record();
  if (lock_) lock_->SetActive(record && !record->isUnlock);
}

void CollectionElement::Selected(bool active) {
  selected = active;
  if (selected_) selected_->SetActive(active);
}

// Hides the padlock without touching the record; the caller sets isUnlock itself, or the next
// Refresh would show it again.
void CollectionElement::Unlock(bool select) {
  if (lock_) lock_->SetActive(false);
  Selected(select);
}
