#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng
struct CharacterDB;

// The free-weapon offer of the weapon list: one locked weapon of a short list, won by watching its
// videos, with 5000 coins besides. Each video is saved as it is watched; the last one unlocks the
// weapon and pays the coins in the same save.
class ShopManager : public eng::Singleton<ShopManager> {
 public:
  static constexpr int kBonusCoins = 5000;

  std::vector<int> candidates;  // weapon positions, in the order offered
  int offered = -1;             // the weapon on offer; -1 when none is left

  void CheckFreePack();
  void WatchAdsFreeWeapon();
  void ClosePopupFreeWeapon();

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  void VideoWatched(int weapon);
  int PriceVideo(int weapon) const;

  std::vector<eng::Ref<eng::GameObject>> pictures_;
  eng::Ref<eng::Label> name_, count_;
  eng::Ref<eng::GameObject> popup_, content_;
};
