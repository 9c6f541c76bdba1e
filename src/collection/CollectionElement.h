#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class GameObject;
}  // namespace eng
struct CharacterDB;

// What every entry of the collection lists shares: the unlock offers of the entry while it is
// locked, and its two markers, the highlight frame (child "<name> Selected") and the padlock
// ("<name> Lock"). A tap on the entry previews it through the collection screen.
class CollectionElement : public eng::Component {
 public:
  bool haveUnlockCoin = false;
  bool haveUnlockGem = false;
  bool haveUnlockVideo = false;
  bool haveTryVideo = false;
  int priceCoin = 0;
  int priceGem = 0;
  int priceVideo = 1;     // videos that unlock the entry
  bool selected = false;  // the highlight is shown

  // The entry's unlock record; null for the none entry of wings and pets, or when the record lacks it.
  virtual CharacterDB* Record() const = 0;
  // Shows the padlock exactly when the record is locked.
  void Refresh();
  void Selected(bool active);
  void Unlock(bool select);

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;

 protected:
  // What a tap does: the screen's selection for this list.
  virtual void OnTap() = 0;

 private:
  eng::Ref<eng::GameObject> selected_, lock_;
};
